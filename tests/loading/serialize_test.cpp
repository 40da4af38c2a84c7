#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace {

class Cache : public testing::Test {
protected:
    void SetUp() override
    {
        dir.write("game/EXE/freelancer.ini", "[Resources]\ndll = names.dll\n");
        dir.write("game/DATA/MISSIONS/empathy.ini", "");
        dir.write("game/DATA/MISSIONS/mbases.ini", "");
        install = dir.str() + "/game";
        tools.setSink(&sink);
        tools.cachePath = dir.str() + "/ZedrinData.bin";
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
    std::filesystem::remove(install + "/EXE/freelancer.ini"); // a cache start never reads the INI files
    EXPECT_TRUE(tools.Load(install.c_str(), false));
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
    EXPECT_TRUE(loaded("Loading " + install + "/Exe/freelancer.ini"));
    EXPECT_EQ(tools.resourceDlls.size(), 1u);
}

TEST_F(Cache, WrongMagicIsAnErrorThenTheIniFilesAreRead)
{
    dir.write("ZedrinData.bin", "NotOurs\x02\x01");
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Error reading data file\n" + tools.cachePath);
    // The broken cache's partial content is gone: one library, not two.
    EXPECT_EQ(tools.resourceDlls.size(), 1u);
    EXPECT_TRUE(loaded("Freelancer ini files succesfully loaded."));
}

TEST_F(Cache, AnotherVersionIsIgnoredWithoutAMessage)
{
    dir.write("ZedrinData.bin", std::string("Zedrin\x03\x01", 8) + std::string(92, '\0'));
    EXPECT_TRUE(tools.Load(install.c_str(), false));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(loaded("Loading " + install + "/Exe/freelancer.ini"));
}

TEST_F(Cache, ACacheThatCannotBeCreatedIsReported)
{
    tools.cachePath = dir.write("plain", "x") + "/ZedrinData.bin"; // its folder is a file
    EXPECT_TRUE(tools.Load(install.c_str(), true));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Cannot open file " + tools.cachePath + "\nError code 0x14");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Stop);
}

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
    EXPECT_EQ(sink.messages[0].text, "Cannot open file " + tools.cachePath + "\nError code 0xd");
}

} // namespace
