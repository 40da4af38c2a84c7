#include "browser/info_thread.h"

#include "shell/exceptions.h"
#include "views/infocard_ids.h"

#include <cstdio>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace {

// The worker gives way to the window: it runs below normal priority.
void lowerThisThreadsPriority()
{
#ifdef __linux__
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, getpriority(PRIO_PROCESS, tid) + 2);
#elif defined(_WIN32)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#endif
}

} // namespace

CInfoThread::CInfoThread(IInfocardSource& source, std::shared_mutex& loadGate)
    : source_(source), loadGate_(loadGate), thread_([this] { run(); })
{
}

CInfoThread::~CInfoThread()
{
    Stop();
    if (thread_.joinable())
        thread_.join();
}

void CInfoThread::post(Message message)
{
    messages_.push_back(message);
    wake_.notify_one();
}

void CInfoThread::RequestInfocards(std::vector<uint32_t> ids)
{
    std::lock_guard lock(lock_);
    pending_ = std::move(ids);
    if (enabled_ && !pending_.empty())
        post(Produce);
}

void CInfoThread::SetEnabled(bool enabled)
{
    std::lock_guard lock(lock_);
    enabled_ = enabled;
    if (enabled_)
        post(Produce);
}

void CInfoThread::SetTarget(Target target, bool enabled)
{
    std::lock_guard lock(lock_);
    target_ = std::move(target);
    enabled_ = enabled;
    if (enabled_)
        post(Produce);
}

void CInfoThread::Stop()
{
    std::lock_guard lock(lock_);
    post(Quit);
}

void CInfoThread::run()
{
    lowerThisThreadsPriority();
    for (;;) {
        Message message;
        {
            std::unique_lock lock(lock_);
            wake_.wait(lock, [this] { return !messages_.empty(); });
            message = messages_.front();
            messages_.pop_front();
        }
        try {
            OnSetInfoText(message);
        } catch (...) {
            char context[128];
            std::snprintf(context, sizeof context,
                          "CInfoThread::ProcessWndProcException, message 0x%.4X wParam 0x%.4X lParam 0x%.4X\n", 0x402u,
                          static_cast<unsigned>(message), 0u);
            ReportException(std::current_exception(), context);
        }
        std::lock_guard lock(lock_);
        if (quit_)
            return;
    }
}

void CInfoThread::OnSetInfoText(Message message)
{
    std::vector<uint32_t> ids;
    Target target;
    {
        std::lock_guard lock(lock_);
        if (message != Produce) {
            quit_ = true;
            return;
        }
        // A message whose request an earlier one already took has nothing left to show; without a
        // target the request waits for one.
        if (pending_.empty() || !enabled_ || !target_)
            return;
        ids.swap(pending_);
        target = target_;
    }
    std::string text;
    {
        std::shared_lock gate(loadGate_);
        text = infocardPaneText(source_, ids);
    }
    target(std::move(text));
}
