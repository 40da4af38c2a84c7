#include "grammars/market_lexer.h"
#include "loading/read_ahead.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Taken {
    bool handed = false;
    bool ok = false;
    std::optional<FileState> state;
    std::string bytes = "the caller's old buffer";
    std::vector<CLexer::Token> tokens{{1, 2, 3, 4}};
};

Taken take(CReadAhead& files, const std::string& path)
{
    Taken t;
    t.handed = files.take(path, t.bytes, t.tokens, t.state, t.ok);
    return t;
}

TEST(ReadAhead, FilesComeInOrderWithTheirBytesAndTheStateBeforeTheRead)
{
    TempDir dir;
    // Small files the thread reads several ahead, files beyond its budget, an empty one and one
    // that is not there.
    std::vector<std::string> paths;
    std::vector<std::string> contents;
    for (int i = 0; i < 40; ++i) {
        const std::size_t size = i % 7 == 3 ? CReadAhead::kBudget + 4096 * i : std::size_t(i) * 1000;
        contents.push_back(std::string(size, static_cast<char>('a' + i % 26)) + std::to_string(i));
        std::string name = "f"; // appended: MinGW's GCC 12 sees an overlap in "f" + ... that is not there
        name += std::to_string(i);
        name += ".ini";
        paths.push_back(dir.write(name, contents.back()));
    }
    paths.push_back(dir.write("empty.ini", ""));
    contents.emplace_back();
    const std::string missing = dir.str() + "/missing.ini";

    // A file the thread has not begun is the caller's to read; each one handed over is whole.
    CReadAhead files;
    files.queue(paths);
    files.queue({missing});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const Taken t = take(files, paths[i]);
        if (!t.handed) {
            EXPECT_EQ(t.bytes, "the caller's old buffer") << paths[i];
            continue;
        }
        EXPECT_TRUE(t.ok) << paths[i];
        EXPECT_EQ(t.bytes, contents[i]) << paths[i];
        EXPECT_EQ(t.state, statFile(paths[i])) << paths[i];
    }
    const Taken gone = take(files, missing);
    if (gone.handed) {
        EXPECT_FALSE(gone.ok);
        EXPECT_FALSE(gone.state);
    }
}

// Queues path and takes it until the thread has handed it over (it is dropped whenever the thread
// has not begun it yet); gives up after some seconds.
Taken takeOnceRead(CReadAhead& files, const std::string& path, const CLexer::Grammar* grammar = nullptr)
{
    Taken t;
    for (int tries = 0; tries < 1000 && !t.handed; ++tries) {
        files.queue({path}, grammar);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        t = take(files, path);
    }
    return t;
}

TEST(ReadAhead, TheThreadHandsOverWhatItReadWithTheTokensOfAText)
{
    TempDir dir;
    const std::string a = dir.write("a.ini", "[a]\nx = 1\n");
    CReadAhead files;
    const Taken t = takeOnceRead(files, a);
    ASSERT_TRUE(t.handed);
    EXPECT_TRUE(t.ok);
    EXPECT_EQ(t.bytes, "[a]\nx = 1\n");
    EXPECT_EQ(t.state, statFile(a));
    EXPECT_TRUE(t.tokens.empty()); // no grammar, no tokens

    const std::string market = "[BaseGood]\nbase = li01_01_base\nMarketGood = gun, 0, -1, 10, 20, 0, 1\n";
    std::vector<CLexer::Token> expected;
    ASSERT_TRUE(CLexer::tokenize(CMarketLexer::kGrammar, market, expected));
    ASSERT_EQ(expected.size(), 3u);
    const Taken text = takeOnceRead(files, dir.write("market.ini", market), &CMarketLexer::kGrammar);
    ASSERT_TRUE(text.handed);
    EXPECT_EQ(text.tokens, expected);
    // A binary file's text is not known until it is decoded.
    const Taken binary = takeOnceRead(files, dir.write("binary.ini", std::string("BINI\1\0\0\0", 8) + market),
                                      &CMarketLexer::kGrammar);
    ASSERT_TRUE(binary.handed);
    EXPECT_TRUE(binary.tokens.empty());

    const Taken gone = takeOnceRead(files, dir.str() + "/missing.ini");
    ASSERT_TRUE(gone.handed);
    EXPECT_FALSE(gone.ok);
    EXPECT_FALSE(gone.state);
}

TEST(ReadAhead, SkippedFilesAreDroppedAndOthersAreLeftToTheCaller)
{
    TempDir dir;
    const std::string a = dir.write("a.ini", "a");
    const std::string b = dir.write("b.ini", "b");
    const std::string c = dir.write("c.ini", "c");
    CReadAhead files;
    files.queue({a, b, c});

    const Taken taken = take(files, c);
    EXPECT_EQ(taken.bytes, taken.handed ? "c" : "the caller's old buffer");
    // Files queued before the one taken are gone; a path never queued is the caller's to read.
    for (const std::string& path : {a, b, dir.str() + "/other.ini"}) {
        const Taken t = take(files, path);
        EXPECT_FALSE(t.handed) << path;
        EXPECT_EQ(t.bytes, "the caller's old buffer") << path;
    }
}

TEST(ReadAhead, StopDropsTheQueueAndTheNextQueueStartsAgain)
{
    TempDir dir;
    const std::string a = dir.write("a.ini", "a");
    const std::string b = dir.write("b.ini", "b");
    CReadAhead files;
    files.queue({a, b});
    files.stop();
    EXPECT_FALSE(take(files, a).handed);

    const Taken t = takeOnceRead(files, b);
    EXPECT_TRUE(t.handed);
    EXPECT_EQ(t.bytes, "b");
}

} // namespace
