/*
 * Tests how calls and results cross threads: CThreadMailbox runs posted calls on its own thread,
 * and CJobRunner runs jobs by kind and hands over the result of the latest. The long jobs loop
 * until their token is cancelled, so a test decides when they end. Results arrive while the test's
 * event loop runs.
 */
#include "job_runner_test.h"

#include "browser/job_runner.h"
#include "browser/thread_mailbox.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

void JobRunnerTest::postedCallsRunOnTheOwnersThreadInOrder()
{
    std::vector<std::string> received;
    bool ownThread = true;
    {
        CThreadMailbox mailbox;
        std::thread poster([&] {
            for (int i = 0; i < 50; ++i)
                mailbox.post([&, text = std::string("call ") + std::to_string(i)] {
                    // A single call on a wrong thread leaves this false for good.
                    ownThread = ownThread && QThread::currentThread() == mailbox.thread();
                    received.push_back(text);
                });
        });
        // This thread is blocked until all 50 calls are posted; they run when the wait below
        // processes events.
        poster.join();
        QTRY_COMPARE(received.size(), std::size_t(50));
        QVERIFY(ownThread);
        QCOMPARE(received.front(), std::string("call 0"));
        QCOMPARE(received.back(), std::string("call 49"));

        // A call still waiting when the mailbox ends never runs.
        mailbox.post([&] { received.push_back("late"); });
    }
    QTest::qWait(50);
    QCOMPARE(received.size(), std::size_t(50));
}

void JobRunnerTest::aNewerJobCancelsTheRunningOneAndOnlyItsResultArrives()
{
    CJobRunner jobs;
    std::atomic<bool> firstRunning = false;
    std::atomic<bool> firstCancelled = false;
    std::vector<int> results;
    jobs.submit<int>(
        JobKind::Search,
        [&](const CJobRunner::Token& token) {
            firstRunning = true;
            while (!token.cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            firstCancelled = true;
            return 1;
        },
        [&](int result) { results.push_back(result); });
    // The second job has to find the first one running, or no running job would be cancelled.
    QTRY_VERIFY(firstRunning);
    jobs.submit<int>(
        JobKind::Search, [](const CJobRunner::Token&) { return 2; },
        [&](int result) { results.push_back(result); });
    QVERIFY(jobs.busy(JobKind::Search));
    QTRY_VERIFY(!jobs.busy(JobKind::Search));
    QVERIFY(firstCancelled);
    // The first job did return 1, but its result was dropped.
    QCOMPARE(results, std::vector<int>{2});
}

void JobRunnerTest::theRunnersEndWaitsForTheJobAndDropsItsResult()
{
    auto jobs = std::make_unique<CJobRunner>();
    std::atomic<bool> running = false;
    auto left = std::make_shared<int>(0); // what the job reads: it goes once the runner is gone
    bool delivered = false;
    jobs->submit<int>(
        JobKind::Load,
        [&, left](const CJobRunner::Token& token) {
            running = true;
            while (!token.cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return *left;
        },
        [&](int) { delivered = true; });
    QTRY_VERIFY(running);
    jobs.reset(); // cancels, waits, and takes the posted result with it
    // The job held the second reference, so a count of 1 shows that it is gone when reset()
    // returns.
    QCOMPARE(left.use_count(), 1L);
    // Time for a result still queued to arrive.
    QTest::qWait(50);
    QVERIFY(!delivered);
}
