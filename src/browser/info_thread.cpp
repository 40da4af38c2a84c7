/*
 * Turns the selected ids into HTML in a background job and passes it to target_ on the window's
 * thread. Requests, enabling and a new target all end in produce(), which starts a job only once
 * ids, an enabled pane and a target are all present, whichever came last.
 */
#include "browser/info_thread.h"

#include "browser/job_runner.h"
#include "shell/exceptions.h"
#include "views/infocard_ids.h"

#include <cstdio>
#include <optional>

CInfoThread::CInfoThread(IInfocardSource& source, std::shared_mutex& loadGate, CJobRunner& jobs)
    : source_(source), loadGate_(loadGate), jobs_(jobs)
{
}

void CInfoThread::RequestInfocards(std::vector<uint32_t> ids)
{
    pending_ = std::move(ids);
    if (pending_.empty())
        jobs_.cancel(JobKind::Infocard); // nothing is selected: a text on its way is stale
    produce();
}

void CInfoThread::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    produce();
}

void CInfoThread::SetTarget(Target target, bool enabled)
{
    target_ = std::move(target);
    enabled_ = enabled;
    produce();
}

void CInfoThread::produce()
{
    // A request already taken has nothing left to show; without a target the request waits for one.
    if (pending_.empty() || !enabled_ || !target_)
        return;
    std::vector<uint32_t> ids;
    // Leaves pending_ empty, so enabling the pane again does not make the same text twice.
    ids.swap(pending_);
    // The style is copied with the ids; a later SetStyle does not touch a job already submitted.
    jobs_.submit<std::optional<std::string>>(
        JobKind::Infocard,
        [this, ids = std::move(ids), style = style_](const CJobRunner::Token&) -> std::optional<std::string> {
            try {
                std::shared_lock gate(loadGate_);
                return infocardPaneText(source_, ids, style);
            } catch (...) {
                char context[128];
                std::snprintf(context, sizeof context,
                              "CInfoThread::ProcessWndProcException, message 0x%.4X wParam 0x%.4X lParam 0x%.4X\n",
                              0x402u, 0u, 0u);
                ReportException(std::current_exception(), context);
                return std::nullopt;
            }
        },
        [this](std::optional<std::string> html) {
            // After an exception there is no text, and the target is not called.
            if (html)
                target_(std::move(*html));
        },
        CJobRunner::Priority::Low);
}
