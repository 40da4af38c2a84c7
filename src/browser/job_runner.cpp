/*
 * Runs each job on its own thread and brings the result back through the mailbox. submitJob starts
 * a job or parks it in its kind's slot, and ended() joins the thread, delivers a result that is
 * still current and starts the parked job. The slots belong to the owner's thread; a job's thread
 * uses copies and shares only the token's flag.
 */
#include "browser/job_runner.h"

#include "platform/process.h"
#include "shell/exceptions.h"

#include <QThread>

CJobRunner::CJobRunner(QObject* parent) : QObject(parent) {}

CJobRunner::~CJobRunner() { stop(); }

void CJobRunner::stop()
{
    stopped_ = true;
    // All flags are set before the first join, so the running jobs wind down together.
    for (auto& [kind, slot] : slots_) {
        slot.waiting.reset();
        *slot.token.flag_ = true;
    }
    // A result posted meanwhile goes with this object, undelivered.
    for (auto& [kind, slot] : slots_)
        if (slot.thread.joinable())
            slot.thread.join();
}

void CJobRunner::assertOnOwnThread() const { Q_ASSERT(QThread::currentThread() == thread()); }

void CJobRunner::submitJob(JobKind kind, Work work, Priority priority)
{
    assertOnOwnThread();
    if (stopped_)
        return;
    Slot& slot = slots_[kind];
    // If job 1 runs as generation 1, a new submission makes it 2; job 1 then ends with 1, and its
    // result is dropped.
    ++slot.generation;
    if (slot.running) {
        *slot.token.flag_ = true;
        slot.waiting = Job{std::move(work), priority};
        return;
    }
    start(kind, Job{std::move(work), priority});
}

void CJobRunner::cancel(JobKind kind)
{
    assertOnOwnThread();
    Slot& slot = slots_[kind];
    ++slot.generation;
    slot.waiting.reset();
    *slot.token.flag_ = true;
}

bool CJobRunner::busy(JobKind kind) const
{
    const auto found = slots_.find(kind);
    return found != slots_.end() && (found->second.running || found->second.waiting);
}

void CJobRunner::start(JobKind kind, Job job)
{
    Slot& slot = slots_[kind];
    if (slot.thread.joinable())
        slot.thread.join();
    // The old flag may be set already, and would cancel the new job at once.
    slot.token = Token();
    slot.running = true;
    slot.thread = std::thread([this, kind, generation = slot.generation, token = slot.token, job = std::move(job)] {
        if (job.priority == Priority::Low)
            platform::lowerThisThreadsPriority();
        std::function<void()> deliver;
        try {
            deliver = job.work(token);
        } catch (...) {
            // deliver stays empty, yet ended() is still posted and frees the slot.
            ReportException(std::current_exception(), "CJobRunner::run");
        }
        mailbox_.post([this, kind, generation, deliver] { ended(kind, generation, deliver); });
    });
    emit started(kind);
}

void CJobRunner::ended(JobKind kind, unsigned generation, const std::function<void()>& deliver)
{
    Slot& slot = slots_[kind];
    if (slot.thread.joinable())
        slot.thread.join();
    slot.running = false;
    if (generation == slot.generation && !slot.token.cancelled() && deliver)
        deliver();
    if (slot.waiting && !stopped_) {
        Job next = std::move(*slot.waiting);
        slot.waiting.reset();
        start(kind, std::move(next));
    }
    // The parked job has started by now, so busy(kind) can still be true here.
    emit finished(kind);
}
