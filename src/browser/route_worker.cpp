#include "browser/route_worker.h"

#include "browser/job_runner.h"
#include "routes/travel_plan.h"
#include "routes/travel_reader.h"
#include "shell/exceptions.h"
#include "shell/message_sink.h"

#include <mutex>
#include <optional>

CRouteWorker::CRouteWorker(const CGameData& store, std::shared_mutex& gate, CJobRunner& jobs, IMessageSink& sink,
                           std::function<std::string()> installDir)
    : store_(store), gate_(gate), jobs_(jobs), sink_(sink), installDir_(std::move(installDir))
{
}

void CRouteWorker::invalidate()
{
    jobs_.cancel(JobKind::Routes);
    data_.reset();
}

void CRouteWorker::compute(const RouteRequest& request)
{
    struct Result {
        std::shared_ptr<const TravelData> data;
        std::shared_ptr<const RouteTable> table;
    };
    using Outcome = std::optional<Result>;
    sink_.postStatus("Working out the trade routes...");
    jobs_.submit<Outcome>(
        JobKind::Routes,
        [this, request, data = data_, install = installDir_()](const CJobRunner::Token& token) -> Outcome {
            try {
                std::shared_lock gate(gate_);
                std::shared_ptr<const TravelData> travel = data;
                if (!travel)
                    travel = std::make_shared<const TravelData>(readTravelData(install, &sink_, token.flag()));
                if (token.cancelled())
                    return std::nullopt;
                auto table = std::make_shared<RouteTable>();
                table->plan = std::make_shared<const TravelPlan>(travel, request.travel, store_, token.flag());
                RouteFilter filter;
                filter.hold = request.hold;
                table->routes = tradeRoutes(store_, *table->plan, filter, token.flag());
                if (token.cancelled())
                    return std::nullopt;
                return Result{travel, table};
            } catch (...) {
                ReportException(std::current_exception(), "CRouteWorker::compute");
                return std::nullopt;
            }
        },
        [this](Outcome outcome) {
            if (!outcome)
                return;
            data_ = outcome->data;
            sink_.postStatus(std::to_string(outcome->table->routes.size()) + " trade routes.");
            emit tableReady(outcome->table);
        });
}
