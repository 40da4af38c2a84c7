#pragma once
#include "browser/infocard_worker.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

class IInfocardSource;

// The infocard worker: a thread of its own that turns the latest request's ids into the pane's
// HTML and hands it to its target. Each request replaces the pending one, so once the queue is
// worked off only the latest selection is shown. The text is made outside the lock.
class CInfoThread : public IInfocardWorker {
public:
    using Target = std::function<void(std::string html)>;

    // loadGate is held shared while a text is made, so that a reload (which holds it alone)
    // never changes the resource libraries under the worker.
    CInfoThread(IInfocardSource& source, std::shared_mutex& loadGate);
    ~CInfoThread() override;
    CInfoThread(const CInfoThread&) = delete;
    CInfoThread& operator=(const CInfoThread&) = delete;

    void RequestInfocards(std::vector<uint32_t> ids) override;
    void SetEnabled(bool enabled) override;
    // Where finished texts go (called on the worker's thread), and whether the pane is shown.
    // A shown pane gets the pending request's text at once.
    void SetTarget(Target target, bool enabled);
    // Ends the thread once the messages before this one are handled.
    void Stop();

private:
    enum Message { Produce = 0,
                   Quit = 1 };
    void post(Message message);
    void run();
    void OnSetInfoText(Message message);

    IInfocardSource& source_;
    std::shared_mutex& loadGate_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Message> messages_;
    std::vector<uint32_t> pending_;
    bool quit_ = false;
    bool enabled_ = false;
    Target target_;
    std::thread thread_;
};
