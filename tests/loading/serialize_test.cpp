#include "loading/cache_paths.h"
#include "loading/cache_stamp.h"
#include "loading/file_access.h"
#include "loading/tools.h"
#include "model/cache_format.h"
#include "model/game_data.h"
#include "platform/process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

class Cache : public testing::Test {
protected:
    void SetUp() override
    {
        dir.write("game/EXE/freelancer.ini", "[Resources]\ndll = names.dll\n");
        dir.write("game/DATA/MISSIONS/empathy.ini", "");
        dir.write("game/DATA/MISSIONS/mbases.ini", "");
        install = dir.str() + nativeSeparators("/game");
        tools.setSink(&sink);
        tools.cachePath = dir.str() + nativeSeparators("/ZedrinData.bin");
    }

    bool loaded(const std::string& text) const
    {
        return std::count(sink.statuses.begin(), sink.statuses.end(), text) > 0;
    }

    TempDir dir;
    std::string install;
    CGameData store;
    CTools tools{store};
    RecordingSink sink;
};

TEST_F(Cache, EveryIniLoadWritesTheCacheAndTheNextStartReadsIt)
{
    tools.Load(install.c_str(), true);
    ASSERT_TRUE(std::filesystem::exists(tools.cachePath));
    EXPECT_TRUE(loaded("Saving data to " + tools.cachePath + ", please wait..."));

    sink = {};
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    // A cache start never reads the INI files: no "Loading".
    EXPECT_EQ(sink.statuses, (std::vector<std::string>{
                                 "Reading last loaded configuration from " + tools.cachePath + ", please wait...",
                                 "Last configuration succesfully loaded."}));
    ASSERT_EQ(tools.resourceDlls.size(), 1u);
    EXPECT_EQ(tools.resourceDlls[0].name, "names.dll");
}

TEST_F(Cache, MissingCacheFallsBackToTheIniFilesSilently)
{
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(loaded("Loading " + install + nativeSeparators("/Exe/freelancer.ini")));
    EXPECT_EQ(tools.resourceDlls.size(), 1u);
}

TEST_F(Cache, WrongMagicIsAnErrorThenTheIniFilesAreRead)
{
    dir.write("ZedrinData.bin", "NotOurs\x02\x01");
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    // Not being a cache, the file is then left as it is.
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, "Error reading data file\n" + tools.cachePath);
    EXPECT_EQ(readFile(tools.cachePath), "NotOurs\x02\x01");
    // The broken cache's partial content is gone: one library, not two.
    EXPECT_EQ(tools.resourceDlls.size(), 1u);
    EXPECT_TRUE(loaded("Freelancer ini files succesfully loaded."));
}

TEST_F(Cache, AnotherVersionIsIgnoredWithoutAMessage)
{
    dir.write("ZedrinData.bin", std::string("Zedrin\x03\x01", 8) + std::string(92, '\0'));
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(loaded("Loading " + install + nativeSeparators("/Exe/freelancer.ini")));
}

// The message of a cache that cannot be created: its path, then the system's error. Windows says
// "path not found" (3) in either case, in its own words.
void expectCannotOpen(const std::string& text, const std::string& path, const std::string& posixError)
{
#ifdef _WIN32
    (void)posixError;
    EXPECT_TRUE(text.starts_with("Cannot open file " + path + "\nError code 0x3\n")) << text;
#else
    EXPECT_EQ(text, "Cannot open file " + path + "\n" + posixError);
#endif
}

TEST_F(Cache, ACacheThatCannotBeCreatedIsReported)
{
    tools.cachePath = dir.write("plain", "x") + nativeSeparators("/ZedrinData.bin"); // its folder is a file
    EXPECT_TRUE(tools.Load(install.c_str(), true));
    ASSERT_EQ(sink.messages.size(), 1u);
    expectCannotOpen(sink.messages[0].text, tools.cachePath, "Error code 0x14\nNot a directory");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Stop);
}

// Reading a cache that is not there yet is no error; writing into a folder that is not there is.
TEST_F(Cache, ACacheWriteIntoAMissingFolderIsSaid)
{
    tools.cachePath = dir.str() + nativeSeparators("/nothere/ZedrinData.bin");
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    ASSERT_EQ(sink.texts().size(), 1u);
    expectCannotOpen(sink.texts()[0], tools.cachePath, "Error code 0x2\nNo such file or directory");
    EXPECT_FALSE(std::filesystem::exists(dir.str() + nativeSeparators("/nothere")));
}

// A mistyped --cache must not destroy a user's file: only a cache (or nothing, or the start of a
// cache left by a write cut short) is ever replaced; the load's result stands.
TEST_F(Cache, AFileThatIsNoCacheIsNeverReplaced)
{
    const std::string ini = install + nativeSeparators("/EXE/freelancer.ini");
    const std::string content = readFile(ini);
    tools.cachePath = ini;
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    EXPECT_EQ(sink.texts(), (std::vector<std::string>{
                                "Error reading data file\n" + ini,
                                "The cache was not written: " + ini + " is not a file of Zedrin's cache, so it is left as it is."}));
    EXPECT_EQ(readFile(ini), content);
    EXPECT_FALSE(std::filesystem::exists(ini + ".stamp"));
    EXPECT_TRUE(loaded("Freelancer ini files succesfully loaded."));

    // Nor is a stamp's place taken by another file.
    tools.cachePath = dir.str() + nativeSeparators("/ZedrinData.bin");
    const std::string notes = dir.write("ZedrinData.bin.stamp", "my notes");
    sink = {};
    EXPECT_TRUE(tools.Load(install.c_str(), true));
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"The cache was not written: " + notes +
                                                     " is not a file of Zedrin's cache, so it is left as it is."});
    EXPECT_EQ(readFile(notes), "my notes");
    EXPECT_FALSE(std::filesystem::exists(tools.cachePath));

    for (const std::string piece : {"", "Zed"}) {
        std::filesystem::remove(notes);
        dir.write("ZedrinData.bin", piece);
        sink = {};
        EXPECT_TRUE(tools.Load(install.c_str(), true));
        EXPECT_TRUE(sink.messages.empty()) << piece;
        EXPECT_EQ(readFile(tools.cachePath).substr(0, 6), "Zedrin") << piece;
    }
}

// Another program cuts the cache short after the start decided to read it (a copy over it
// begins): the start reads the INI files, with a stamp beside the cache or without one.
TEST_F(Cache, ACacheCutShortBetweenTheCheckAndTheReadGivesAStartFromTheIniFiles)
{
    // Cuts the cache to half its length when the start says it reads it.
    struct CuttingSink : RecordingSink {
        std::string cache;
        void postStatus(const std::string& text) override
        {
            RecordingSink::postStatus(text);
            if (text.starts_with("Reading last loaded configuration from "))
                std::filesystem::resize_file(cache, std::filesystem::file_size(cache) / 2);
        }
    };
    struct Case {
        bool stamped;
        const char* status;
        const char* message;
    };
    const Case cases[] = {
        {true, "The cache file does not match its stamp; reading the INI files.", nullptr},
        {false, nullptr, "Error reading data file\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(tools.Load(install.c_str(), true));
        if (!c.stamped)
            std::filesystem::remove(tools.cachePath + ".stamp");
        CuttingSink cutting;
        cutting.cache = tools.cachePath;
        tools.setSink(&cutting);
        EXPECT_TRUE(tools.Load(install.c_str(), false)) << c.stamped;
        tools.setSink(&sink);
        const auto& statuses = cutting.statuses;
        EXPECT_TRUE(std::count(statuses.begin(), statuses.end(), "Loading " + install + nativeSeparators("/Exe/freelancer.ini")))
            << c.stamped << testing::PrintToString(statuses);
        if (c.status) {
            EXPECT_TRUE(std::count(statuses.begin(), statuses.end(), c.status)) << testing::PrintToString(statuses);
        }
        EXPECT_EQ(cutting.texts(), c.message ? std::vector<std::string>{c.message + tools.cachePath} : std::vector<std::string>{});
        EXPECT_EQ(tools.resourceDlls.size(), 1u) << c.stamped;
    }
}

// A write killed before its rename leaves its temporary file; the next write removes those of
// ours that no running write will finish, and nothing else.
TEST_F(Cache, StaleTemporariesOfOursGoAtTheNextWrite)
{
    const std::string me = std::to_string(platform::currentProcessId());
    const std::string gone = "2147483646"; // no process has this id
    const std::string cache(cache::kMagic);
    const std::string stamp(kStampMagic);
    struct Case {
        std::string name;
        std::string content;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"ZedrinData.bin.tmp-" + gone + "-17", cache + "records", false, true}, // its writer is gone
        {"ZedrinData.bin.tmp-" + me + "-18", cache + "records", true, true},    // untouched for an hour
        {"ZedrinData.bin.tmp-19", cache.substr(0, 3), true, true},              // the form without a process
        {"ZedrinData.bin.stamp.tmp-" + gone + "-20", stamp, false, true},       // the stamp's
        {"ZedrinData.bin.tmp-" + me + "-21", cache + "records", false, false},  // a write going on
        {"ZedrinData.bin.tmp-" + gone + "-22", "someone's notes", true, false}, // not ours
        {"ZedrinData.bin.tmp-" + gone + "-x", cache, true, false},              // another name
        {"ZedrinData.bin.tmp-" + gone + "-23.bak", cache, true, false},
        {"ZedrinData.bin.stamp.tmp-" + gone + "-24", cache + "records", true, false}, // a cache is no stamp
    };
    for (const Case& c : cases) {
        const std::string path = dir.write(c.name, c.content);
        if (c.old)
            std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    EXPECT_TRUE(tools.Load(install.c_str(), true));
    EXPECT_TRUE(sink.messages.empty());
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.str() + nativeSeparators("/") + c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(tools.cachePath));
}

#ifndef _WIN32
// A user cache folder that cannot be made is said with its own error, not as a cache file that
// is missing.
TEST_F(Cache, ACacheFolderThatCannotBeMadeIsSaid)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
        const char* error;
    };
    const Case cases[] = {
        {"a file in its place's path", [&](const std::string& home) { dir.write(home.substr(dir.str().size() + 1), "x"); },
         "Error code 0x14\nNot a directory"},
        {"a link to nothing in its place",
         [&](const std::string& home) {
             std::filesystem::create_directories(home);
             std::filesystem::create_symlink(dir.str() + "/nowhere", home + "/zedrin");
         },
         "Error code 0x11\nFile exists"},
    };
    int round = 0;
    for (const Case& c : cases) {
        const std::string home = dir.str() + "/cache" + std::to_string(round++);
        c.spoil(home);
        const ScopedEnv cacheHome("XDG_CACHE_HOME", home);
        tools.cachePath = cacheFileFor(install, dir.str() + "/another");
        sink = {};
        EXPECT_TRUE(tools.Load(install.c_str(), false)) << c.what;
        EXPECT_EQ(sink.texts(), std::vector<std::string>{"Cannot create folder " + home + "/zedrin\n" + c.error}) << c.what;
    }
}

// A cache path that is a link to nothing is said, and neither the link nor where it points is
// written.
TEST_F(Cache, ACachePathThatIsALinkToNothingIsSaidAndNothingIsWritten)
{
    const std::string target = dir.str() + "/unmounted/ZedrinData.bin";
    tools.cachePath = dir.str() + "/ZedrinData.bin";
    std::filesystem::create_symlink(target, tools.cachePath);
    for (int load = 0; load < 2; ++load) {
        sink = {};
        EXPECT_TRUE(tools.Load(install.c_str(), false));
        EXPECT_EQ(sink.texts(), std::vector<std::string>{"The cache was not written: " + tools.cachePath +
                                                         " is a symbolic link to " + target + ", which does not exist."});
    }
    EXPECT_TRUE(std::filesystem::is_symlink(tools.cachePath));
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/unmounted"));
    EXPECT_FALSE(std::filesystem::exists(tools.cachePath + ".stamp"));
}
#endif

#ifndef _WIN32
TEST_F(Cache, AFailedWriteKeepsThePreviousCacheWhole)
{
    tools.Load(install.c_str(), true);
    const std::string before = readFile(tools.cachePath);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(dir.str().c_str(), W_OK) == 0) {
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    dir.write("game/EXE/freelancer.ini", "[Resources]\ndll = other.dll\n");
    sink = {};
    tools.Load(install.c_str(), true);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readFile(tools.cachePath), before);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Cannot open file " + tools.cachePath + "\nError code 0xd\nPermission denied");
}
#endif

} // namespace
