/*
 * Checks how CTools::openFile fills a caller's string from plain and BINI-encoded files, what it
 * reports to the sink, and where it keeps the temporary file for decoded text. The OpenFile
 * fixture gives each test its own store, loader, recording sink and temporary directory, plus one
 * text buffer that successive calls reuse. Outside Windows, a separate test runs readCompleteFile
 * against a file that another thread keeps truncating and refilling.
 */
#include "bini_encoder.h"
#include "loading/file_access.h"
#include "loading/tools.h"
#include "model/block_source.h"
#include "model/game_data.h"
#include "platform/process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

class OpenFile : public testing::Test {
protected:
    void SetUp() override { tools.setSink(&sink); }

    // The store must be declared before tools: members are built in this order, and the loader is
    // constructed from the store.
    CGameData store;
    CTools tools{store};
    RecordingSink sink;
    TempDir dir;
    std::string text;
};

TEST_F(OpenFile, TextFilesAreReadFromTheirFirstByteInTextMode)
{
    // Only a CR directly before an LF is dropped; the lone CR before "cr" has to survive.
    const std::string path = dir.write("a.ini", "[Ship]\r\nnickname = a\r\nlone\rcr");
    ASSERT_TRUE(tools.openFile(path, text));
    EXPECT_EQ(text, "[Ship]\nnickname = a\nlone\rcr");
    EXPECT_EQ(sink.statuses, std::vector<std::string>{"Loading " + path});

    // Four bytes that are nothing but the BINI mark come back as text, so the mark alone does not
    // send a file to the decoder.
    const std::string tiny = dir.write("tiny.ini", "BINI");
    ASSERT_TRUE(tools.openFile(tiny, text));
    EXPECT_EQ(text, "BINI");
}

TEST_F(OpenFile, AReusedBufferHoldsOnlyTheLastFile)
{
    // 5 << 20 is 5 MiB, well above the 1 MiB capacity limit checked after the loop.
    const std::string large = dir.write("large.ini", std::string(5 << 20, 'l'));
    const std::string big = dir.write("big.ini", std::string(5000, 'b'));
    const std::string small = dir.write("small.ini", "[s]\r\n");
    const std::string middle = dir.write("middle.ini", std::string(300, 'm'));
    const std::string empty = dir.write("empty.ini", "");
    // The sizes mostly shrink, then grow again from empty to small, so leftovers of a longer file
    // or a stale length would show in the comparison.
    for (const std::string* path : {&large, &big, &small, &middle, &empty, &small}) {
        ASSERT_TRUE(tools.openFile(*path, text));
        std::string expected = readFile(*path);
        toTextMode(expected);
        EXPECT_EQ(text, expected) << *path;
        EXPECT_EQ(text.c_str()[text.size()], '\0');
    }
    // The large file's buffer does not stay for the rest of the load.
    EXPECT_LT(text.capacity(), std::size_t(1) << 20);
}

TEST_F(OpenFile, MissingFileGivesNoStreamAndNoMessage)
{
    EXPECT_FALSE(tools.openFile(dir.str() + "/nothing.ini", text));
    EXPECT_TRUE(sink.messages.empty());
    // A failed open still leaves its one status line; only the message list stays empty.
    EXPECT_EQ(sink.statuses.size(), 1u);
}

TEST_F(OpenFile, BinaryFilesAreDecodedBehindACommentWithTheirPath)
{
    const std::string a = dir.write("A.ini", encodeBini("[Gun]\nnickname = first\n"));
    const std::string b = dir.write("b.ini", encodeBini("[Gun]\nnickname = second\nrefire_delay = 0.25\n"));
    ASSERT_TRUE(tools.openFile(a, text));
    EXPECT_EQ(text, ";" + a + "\n[Gun]\nnickname = first\n\n");
    // The second file reuses the temporary file and sees only its own text.
    ASSERT_TRUE(tools.openFile(b, text));
    // The decoder prints floats with six decimals, so 0.25 comes back as 0.250000 and not as it
    // was written.
    EXPECT_EQ(text, ";" + b + "\n[Gun]\nnickname = second\nrefire_delay = 0.250000\n\n");
    EXPECT_TRUE(std::filesystem::exists(tools.tempFilePath));
#ifndef _WIN32
    EXPECT_EQ((std::filesystem::status(tools.tempFilePath).permissions() & std::filesystem::perms::others_all),
              std::filesystem::perms::none);
#endif
    // Each process decodes into a file of its own, which goes with the loader.
    EXPECT_EQ(std::filesystem::path(tools.tempFilePath).filename(), "zdrini-" + std::to_string(platform::currentProcessId()) + ".tmp");
    {
        // This loader runs in the same process and so decodes into the same file name as tools.
        // Its destruction at the end of the block removes that file, which is why the last check
        // can look at tools.tempFilePath.
        CTools other(store);
        ASSERT_TRUE(other.openFile(a, text));
        EXPECT_TRUE(std::filesystem::exists(other.tempFilePath));
    }
    EXPECT_FALSE(std::filesystem::exists(tools.tempFilePath));
}

TEST_F(OpenFile, BrokenBinaryShowsTheDecoderMessage)
{
    std::string bad = encodeBini("[Gun]\nnickname = x\n");
    // 16 + 3 = 19 is the offset that the expected message names, and 9 is the type it reports.
    bad[16 + 3] = 9; // the value's type byte
    const std::string path = dir.write("bad.ini", bad);
    EXPECT_FALSE(tools.openFile(path, text));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "BINI Unrecognized type 9 at 19\n");
}

TEST_F(OpenFile, UnwritableTempFolderMovesTheTemporaryFileToTheProgramFolder)
{
    // A regular file where the folder should be: no one can create the temporary file there.
    const std::string notAFolder = dir.write("plain", "x");
    tools.tempFilePath = notAFolder + "/zdrini.tmp";
    const std::string path = dir.write("bin.ini", encodeBini("[Gun]\nnickname = x\n"));
    ASSERT_TRUE(tools.openFile(path, text));
    // The move to the other folder is silent: the open succeeds and the user sees no message.
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(text, ";" + path + "\n[Gun]\nnickname = x\n\n");
    EXPECT_EQ(std::filesystem::path(tools.tempFilePath).filename(), "zdrini-" + std::to_string(platform::currentProcessId()) + ".tmp");
    EXPECT_NE(tools.tempFilePath, notAFolder + "/zdrini.tmp");
    // The fallback changes tempFilePath itself, so the path to remove has to be read after the
    // open.
    std::filesystem::remove(tools.tempFilePath);
}

#ifndef _WIN32
TEST_F(OpenFile, TemporaryFileIsNotFollowedThroughALink)
{
    const std::string victim = dir.write("victim.txt", "keep me");
    const std::string link = dir.str() + "/zdrini.tmp";
    std::filesystem::create_symlink(victim, link);
    tools.tempFilePath = link;
    // With the fallback on, the loader could decode elsewhere and the open would succeed. The flag
    // is static and outlives this test, so it is set back below; the check in between is an
    // EXPECT, which does not return early.
    CTools::tempFallbackAllowed = false;
    const std::string path = dir.write("bin.ini", encodeBini("[Gun]\nnickname = x\n"));
    EXPECT_FALSE(tools.openFile(path, text));
    CTools::tempFallbackAllowed = true;
    EXPECT_EQ(readFile(victim), "keep me");
}
#endif

#ifndef _WIN32
// A cache copied over while it is read (cp truncates, then writes): each read gives the bytes
// that were there, or says it was cut short; it never faults on pages that went away.
TEST(ReadCompleteFile, AFileCutShortWhileItIsReadIsSaidNeverAFault)
{
    TempDir dir;
    std::string content(std::size_t(8) << 20, '\0');
    // The pattern repeats every 251 bytes, which does not divide a power of two. Data from a wrong
    // page therefore differs: a shift of 4096 bytes moves the value by 80.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i % 251);
    const std::string path = dir.write("ZedrinData.bin", content);
    const std::size_t half = content.size() / 2;
    std::atomic<bool> stop{false};
    std::thread copier([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        while (!stop.load()) {
            // Only the upper 4 MiB ever vanish and return with the same bytes. The lower half
            // stays in place throughout, which is what gives the reader a guaranteed minimum.
            ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(half)), 0);
            ASSERT_EQ(::pwrite(fd, content.data() + half, content.size() - half, static_cast<off_t>(half)),
                      static_cast<ssize_t>(content.size() - half));
        }
        ::close(fd);
    });
    for (int round = 0; round < 100; ++round) {
        CBlockSource memory;
        std::string_view bytes;
        const WholeRead read = readCompleteFile(path, memory, bytes);
        ASSERT_NE(read, WholeRead::Failed) << round;
        // A read that is not reported as cut short must hold at least the half that is never
        // removed. One that is cut short may have any length, but the next check still requires
        // its bytes to be a true prefix.
        ASSERT_GE(bytes.size(), read == WholeRead::CutShort ? std::size_t(0) : half) << round;
        ASSERT_EQ(bytes, std::string_view(content).substr(0, bytes.size())) << round;
    }
    // The flag must be set before the join, because the copier loops until it sees it.
    stop = true;
    copier.join();
}
#endif

} // namespace
