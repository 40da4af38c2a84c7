/*
 * Reads the install's travel data in a background job and keeps the one shared result. A request
 * starts a read unless data_ or reading_ says there is no need; the job's second function stores
 * the data and announces it. invalidate clears both, so the next request reads afresh.
 */
#include "browser/travel_source.h"

#include "browser/job_runner.h"
#include "routes/travel_reader.h"
#include "shell/exceptions.h"
#include "shell/message_sink.h"

#include <mutex>
#include <string>

CTravelSource::CTravelSource(std::shared_mutex& gate, CJobRunner& jobs, IMessageSink& sink,
                             std::function<std::string()> installDir)
    : gate_(gate), jobs_(jobs), sink_(sink), installDir_(std::move(installDir))
{
}

void CTravelSource::invalidate()
{
    jobs_.cancel(JobKind::Travel);
    reading_ = false;
    data_.reset();
}

void CTravelSource::request()
{
    if (data_ || reading_)
        return;
    reading_ = true;
    using Outcome = std::shared_ptr<const TravelData>;
    // The folder is fetched here, before the job is submitted, so the job works on its own copy of
    // the path.
    jobs_.submit<Outcome>(
        JobKind::Travel,
        [this, install = installDir_()](const CJobRunner::Token& token) -> Outcome {
            try {
                // The gate keeps a load from starting meanwhile: its end would drop the data.
                std::shared_lock gate(gate_);
                auto data = std::make_shared<const TravelData>(readTravelData(install, &sink_, token.flag()));
                return token.cancelled() ? nullptr : data;
            } catch (...) {
                ReportException(std::current_exception(), "CTravelSource::request");
                return nullptr;
            }
        },
        [this](Outcome data) {
            // Cleared for a null result too, so that a later request can try again after a failed
            // read.
            reading_ = false;
            if (!data)
                return;
            data_ = std::move(data);
            sink_.postStatus(std::to_string(data_->systems.size()) + " systems and their jump connections read.");
            emit ready(data_);
        });
}
