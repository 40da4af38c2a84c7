#pragma once
#include "browser/thread_mailbox.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

// The kinds of background work; one job of each kind runs at a time.
enum class JobKind {
    Load,
    Infocard,
    Search,
    CompareLoad,
    CompareTable,
    Travel,
    Routes,
    Source,
    Check,
};

// Runs the browser's background work off the window's thread. A newer job of a kind replaces one
// that waits and cancels one that runs; a job's result reaches the window's thread queued and is
// dropped when a newer job or cancel() made it stale. The runner's end cancels every job and
// waits for those running. Its functions are called on the thread that made it (the window's).
class CJobRunner : public QObject {
    Q_OBJECT
public:
    // What a job polls to stop early; set by a newer job of its kind, cancel() and the runner's end.
    class Token {
    public:
        bool cancelled() const { return flag_->load(std::memory_order_relaxed); }
        const std::atomic<bool>* flag() const { return flag_.get(); }

    private:
        friend class CJobRunner;
        std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
    };
    enum class Priority { Normal,
                          Low };

    explicit CJobRunner(QObject* parent = nullptr);
    ~CJobRunner() override;
    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    // Runs work on a thread of its own; done gets its result on this thread unless it is stale.
    template <class Result>
    void submit(JobKind kind, std::function<Result(const Token&)> work, std::function<void(Result)> done,
                Priority priority = Priority::Normal)
    {
        submitJob(
            kind,
            [work = std::move(work), done = std::move(done)](const Token& token) -> std::function<void()> {
                auto result = std::make_shared<Result>(work(token));
                return [done, result] { done(std::move(*result)); };
            },
            priority);
    }
    // Cancels every job and waits for those running; later submissions are ignored. The owner
    // calls it before it takes down what the jobs read.
    void stop();
    // Drops the kind's waiting job and cancels its running one.
    void cancel(JobKind kind);
    // A job of the kind runs or waits.
    bool busy(JobKind kind) const;

signals:
    // A job began to run, on this thread.
    void started(JobKind kind);
    // A job ended, on this thread, after its result was delivered or dropped.
    void finished(JobKind kind);

private:
    // A job's work, which gives the delivery of its result.
    using Work = std::function<std::function<void()>(const Token&)>;
    struct Job {
        Work work;
        Priority priority;
    };
    struct Slot {
        std::thread thread;
        Token token;
        bool running = false;
        unsigned generation = 0;
        std::optional<Job> waiting;
    };
    void submitJob(JobKind kind, Work work, Priority priority);
    void start(JobKind kind, Job job);
    void ended(JobKind kind, unsigned generation, const std::function<void()>& deliver);
    void assertOnOwnThread() const;

    std::map<JobKind, Slot> slots_;
    bool stopped_ = false;
    CThreadMailbox mailbox_;
};
