/*
 * Works out trade routes as a background job in two stages: the travel data first, then the plan
 * and the routes over it. A request made before the travel data is there is parked in waiting_ and
 * started by the source's ready signal; otherwise it starts at once. The job holds gate_ shared
 * while it reads the store, and its second callback emits the status and then the table.
 */
#include "browser/route_worker.h"

#include "browser/job_runner.h"
#include "browser/travel_source.h"
#include "routes/travel_plan.h"
#include "shell/exceptions.h"

#include <mutex>
#include <utility>

CRouteWorker::CRouteWorker(const CGameData& store, std::shared_mutex& gate, CJobRunner& jobs, CTravelSource& travel)
    : store_(store), gate_(gate), jobs_(jobs), travel_(travel)
{
    connect(&travel_, &CTravelSource::ready, this, [this](std::shared_ptr<const TravelData> data) {
        // The exchange empties waiting_ before start runs, so a second ready signal cannot start
        // the same request again.
        if (waiting_)
            start(*std::exchange(waiting_, std::nullopt), std::move(data));
    });
}

void CRouteWorker::invalidate()
{
    jobs_.cancel(JobKind::Routes);
    waiting_.reset();
}

void CRouteWorker::compute(const RouteRequest& request)
{
    emit statusChanged(QStringLiteral("Working out the trade routes..."));
    if (const std::shared_ptr<const TravelData>& data = travel_.data()) {
        start(request, data);
        return;
    }
    // Nothing is submitted on this path yet, so the older job has to be stopped here, or its table
    // could still arrive while this request waits.
    jobs_.cancel(JobKind::Routes);
    // Stored before asking, so that it is found however soon ready comes.
    waiting_ = request;
    travel_.request();
}

void CRouteWorker::start(const RouteRequest& request, std::shared_ptr<const TravelData> data)
{
    using Outcome = std::shared_ptr<const RouteTable>;
    jobs_.submit<Outcome>(
        JobKind::Routes,
        [this, request, data = std::move(data)](const CJobRunner::Token& token) -> Outcome {
            try {
                std::shared_lock gate(gate_);
                auto table = std::make_shared<RouteTable>();
                table->plan = std::make_shared<const TravelPlan>(data, request.travel, store_, token.flag());
                RouteFilter filter;
                filter.hold = request.hold;
                table->routes = tradeRoutes(store_, *table->plan, filter, token.flag(), &table->tooMany);
                // A cancelled run may have left the table incomplete; null makes the callback
                // below drop it.
                return token.cancelled() ? nullptr : table;
            } catch (...) {
                ReportException(std::current_exception(), "CRouteWorker::compute");
                return nullptr;
            }
        },
        [this](const Outcome& table) {
            if (!table)
                return;
            std::string status = std::to_string(table->routes.size()) + " trade routes.";
            for (const CommodityRec* commodity : table->tooMany)
                status += " " + tooManyUnitsText(*commodity) + ".";
            emit statusChanged(QString::fromStdString(status));
            emit tableReady(table);
        });
}
