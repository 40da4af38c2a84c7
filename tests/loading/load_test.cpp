#include "bini_encoder.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

class Load : public testing::Test {
protected:
    void SetUp() override
    {
        tools.setSink(&sink);
        setReportSink(&sink);
    }
    void TearDown() override { setReportSink(nullptr); }

    CGameData store;
    CTools tools{store};
    RecordingSink sink;
    TempDir dir;
};

TEST_F(Load, WrongFolderShowsBothMessagesAndFails)
{
    const std::string install = dir.str() + "/nothing";
    EXPECT_FALSE(tools.Load(install.c_str(), true));
    EXPECT_EQ(sink.texts(), (std::vector<std::string>{
                                "Failed to open " + install + "/Exe/freelancer.ini",
                                "This does not seem to be the correct Freelancer install directory\n" + install}));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
}

TEST_F(Load, ReadsTheListsAndDataFolderOfFreelancerIni)
{
    dir.write("EXE/Freelancer.ini",
              "[Freelancer]\r\ndata path = ..\\DATA   ; comment\r\n"
              "[Resources]\r\nDLL = Names.dll\r\n"
              "[Data]\r\n  ships = SHIPS\\shiparch.ini\r\nequipment = equipment\\a.ini\r\nequipment = equipment\\b.ini\r\n");
    const std::string install = dir.str() + "/";
    tools.Load(install.c_str(), true);
    EXPECT_EQ(tools.installDir, dir.str());
    EXPECT_EQ(tools.dataDir, dir.str() + "/data/");
    EXPECT_EQ(tools.shipsFiles, std::vector<std::string>{"ships\\shiparch.ini"});
    EXPECT_EQ(tools.equipmentFiles, (std::vector<std::string>{"equipment\\a.ini", "equipment\\b.ini"}));
    ASSERT_EQ(tools.resourceDlls.size(), 1u);
    EXPECT_EQ(tools.resourceDlls[0].name, "names.dll");
    EXPECT_EQ(sink.statuses.front(), "Loading " + dir.str() + "/Exe/freelancer.ini");
}

TEST_F(Load, BinaryFreelancerIniIsDecodedFirst)
{
    dir.write("EXE/freelancer.ini", encodeBini("[Freelancer]\ndata path = ..\\gamedata\n[Data]\ngoods = goods.ini\n"));
    tools.Load(dir.str().c_str(), true);
    EXPECT_EQ(tools.dataDir, dir.str() + "/gamedata/");
    EXPECT_EQ(tools.goodsFiles, std::vector<std::string>{"goods.ini"});
}

TEST_F(Load, AReloadForgetsThePreviousInstall)
{
    dir.write("one/EXE/freelancer.ini", "[Data]\nships = one.ini\n[Resources]\ndll = one.dll\n");
    dir.write("two/EXE/freelancer.ini", "[Data]\ngoods = two.ini\n");
    tools.Load((dir.str() + "/one").c_str(), true);
    tools.Load((dir.str() + "/two").c_str(), true);
    EXPECT_TRUE(tools.shipsFiles.empty());
    EXPECT_TRUE(tools.resourceDlls.empty());
    EXPECT_EQ(tools.goodsFiles, std::vector<std::string>{"two.ini"});
    // A null folder keeps the current one.
    tools.Load(nullptr, true);
    EXPECT_EQ(tools.goodsFiles, std::vector<std::string>{"two.ini"});
}

} // namespace
