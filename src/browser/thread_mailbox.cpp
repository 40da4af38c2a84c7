#include "browser/thread_mailbox.h"

void CThreadMailbox::post(std::function<void()> call)
{
    {
        const std::lock_guard lock(lock_);
        calls_.push_back(std::move(call));
    }
    // One event per call, as Qt would post it, in the same order; by name, so that Qt builds the
    // event itself and nothing of ours crosses outside the lock.
    QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

void CThreadMailbox::deliver()
{
    std::function<void()> call;
    {
        const std::lock_guard lock(lock_);
        if (calls_.empty())
            return;
        call = std::move(calls_.front());
        calls_.pop_front();
    }
    call();
}
