/*
 * Checks how exceptions turn into text and how that text reaches the user. A CStructuredException
 * appends its description to a given string; ReportException() puts the context in front, keeps
 * the result for lastErrorText() and shows it through the sink set with setReportSink(). The sink
 * outlives a single call, so tests that set one clear it again before it is destroyed. The last
 * test has two threads report at once.
 */
#include "shell/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

struct DescriptionCase {
    uint32_t code;
    uintptr_t address;
    std::size_t params;
    // For an access violation p0 tells a read (0) from a write (1) and p1 is the memory address
    // concerned.
    uintptr_t p0, p1;
    const char* expected;
};

class Description : public testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, FormatsTheFault)
{
    const auto& c = GetParam();
    // GetDescription() appends: what is already in the text stays and a space follows it, so the
    // expected values start with "ctx ".
    std::string text = "ctx";
    EXPECT_TRUE(CStructuredException(c.code, c.address, c.params, c.p0, c.p1).GetDescription(text));
    EXPECT_EQ(text, c.expected);
}

// With params 0 an access violation has neither the memory line nor a closing full stop. A code
// that gets no name, such as 0xe06d7363, is shown as the number alone.
INSTANTIATE_TEST_SUITE_P(
    Codes, Description,
    testing::Values(
        DescriptionCase{0xC0000094, 0x401a2b, 0, 0, 0, "ctx INT_DIVIDE_BY_ZERO (0xc0000094) at address 0x00401a2b."},
        DescriptionCase{0xC0000005, 0x1234, 2, 0, 0,
                        "ctx ACCESS_VIOLATION (0xc0000005) at address 0x00001234\nMemory (0x00000000) could not be read."},
        DescriptionCase{0xC0000005, 0x1234, 2, 1, 0xdeadbeef,
                        "ctx ACCESS_VIOLATION (0xc0000005) at address 0x00001234\nMemory (0xdeadbeef) could not be written."},
        DescriptionCase{0xC0000005, 0x1234, 0, 0, 0, "ctx ACCESS_VIOLATION (0xc0000005) at address 0x00001234"},
        DescriptionCase{0x80000003, 0x10, 0, 0, 0, "ctx BREAKPOINT (0x80000003) at address 0x00000010."},
        DescriptionCase{0xE06D7363, 0x20, 0, 0, 0, "ctx (0xe06d7363) at address 0x00000020."}));

TEST(StructuredException, ErrorMessageNeedsRoomForTheWholeDescription)
{
    const CStructuredException e(0xC0000094, 0x401a2b);
    std::string full;
    e.GetDescription(full);
    char buffer[128];
    unsigned help = 7;
    // full.size() + 1 is the exact fit, text plus terminating zero. One less is refused and leaves
    // an empty string, not a cut one.
    ASSERT_TRUE(e.GetErrorMessage(buffer, full.size() + 1, &help));
    EXPECT_EQ(std::string(buffer), full);
    EXPECT_EQ(help, 0u);
    EXPECT_EQ(buffer[0], ' ');
    EXPECT_FALSE(e.GetErrorMessage(buffer, full.size(), nullptr));
    EXPECT_EQ(std::string(buffer), "");
}

class Reports : public testing::Test {
protected:
    void SetUp() override { setReportSink(&sink); }
    void TearDown() override { setReportSink(nullptr); }
    RecordingSink sink;
};

TEST_F(Reports, NameTheContextAndDescribeTheException)
{
    ReportException(std::make_exception_ptr(CStructuredException(0xC0000094, 0x401000)), "CTools::loadShips");
    ReportException(std::make_exception_ptr(std::bad_alloc()), "CTools::loadShips");
    ReportException(std::make_exception_ptr(std::runtime_error("x")), "CFLShipLst::Init");
    // The last argument false keeps the box away, hence three messages for four reports.
    ReportException(std::make_exception_ptr(std::bad_alloc()), "CTools::Load", false);

    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[0].text, "CTools::loadShips Exception raised  INT_DIVIDE_BY_ZERO (0xc0000094) at address 0x00401000.");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(sink.messages[1].text, "CTools::loadShips Exception raised CMemoryException");
    EXPECT_EQ(sink.messages[2].text, "CFLShipLst::Init Exception raised std::runtime_error");
    // A report without a box still leaves its text behind.
    EXPECT_EQ(lastErrorText(), "CTools::Load Exception raised CMemoryException");
}

TEST_F(Reports, WithoutContextOnlyDisposeOfTheException)
{
    ReportException(std::make_exception_ptr(std::bad_alloc()), "first");
    // A null context shows nothing and leaves the last error text as the report before set it.
    ReportException(std::make_exception_ptr(std::bad_alloc()), nullptr);
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(lastErrorText(), "first Exception raised CMemoryException");
}

TEST_F(Reports, ReportErrorShowsExceptionAndTheDescription)
{
    EXPECT_EQ(CStructuredException(0xC00000FD, 0x42).ReportError(), 1);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Exception  STACK_OVERFLOW (0xc00000fd) at address 0x00000042.");
}

// As the browser's document does: a box asked for on another thread waits until the window's
// thread has gone on to show its own (here with a limit, so that a deadlock fails the test).
class WaitingSink : public IMessageSink {
public:
    void showMessage(const std::string& text, MessageIcon) override
    {
        std::unique_lock lock(mutex_);
        shown_.push_back(text);
        changed_.notify_all();
        // wait_for lets go of mutex_ while it waits, so the window's thread can come in, add the
        // second text and wake this one. If ReportException() held a lock that both reports need
        // across this call, the second text would not arrive and answered_ would be false after
        // ten seconds.
        if (std::this_thread::get_id() != window_)
            answered_ = changed_.wait_for(lock, std::chrono::seconds(10), [&] { return shown_.size() == 2; });
    }
    void postStatus(const std::string&) override {}
    void waitForBoxes(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return shown_.size() >= count; });
    }
    bool answered() const { return answered_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> shown_;
    const std::thread::id window_ = std::this_thread::get_id();
    bool answered_ = false;
};

TEST(ReportsFromThreads, AThreadWaitingForItsBoxLeavesTheWindowsThreadFreeToReport)
{
    WaitingSink sink;
    setReportSink(&sink);
    std::thread load([] { ReportException(std::make_exception_ptr(std::bad_alloc()), "CZedrinApp::LoadThread"); });
    // The first box must be up before the second report starts, or the order of the two would be
    // left to chance.
    sink.waitForBoxes(1);
    ReportException(std::make_exception_ptr(std::runtime_error("x")), "CMainFrame::OnCommand");
    // After join() answered_ has its final value and can be read without the mutex, and no report
    // is left that could still use the sink.
    load.join();
    setReportSink(nullptr);
    EXPECT_TRUE(sink.answered());
    EXPECT_EQ(lastErrorText(), "CMainFrame::OnCommand Exception raised std::runtime_error");
}

} // namespace
