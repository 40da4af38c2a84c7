#include "support/changed_sample.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// The sample, and a copy of it as a modder would change it. Caches go to a cache folder of the
// test's own; the stored install (the registry's, here an empty Wine prefix) is neither of the two.
class TwoInstalls : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(makeChangedSample(mod), ""); }

    CliRun run(const std::string& install, const Args& command) const
    {
        Args args{"--install", install};
        args.insert(args.end(), command.begin(), command.end());
        return runCli(args);
    }

    TempDir dir;
    fs::path mod = dir.path() / "Mod";
    // The user's cache folder: zedrin in the local application data folder on Windows,
    // $XDG_CACHE_HOME/zedrin elsewhere.
#ifdef _WIN32
    ScopedLocalAppData cacheHome{dir.path() / "cache"};
#else
    ScopedEnv cacheHome{"XDG_CACHE_HOME", dir.str() + "/cache"};
#endif
    ScopedEnv prefix{"WINEPREFIX", dir.str() + "/prefix"};
};

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(TwoInstalls, EachInstallStartsFromACacheOfItsOwn)
{
    const CliRun game = run(sampleInstall(), {"load"});
    const CliRun modded = run(mod.string(), {"load"});
    ASSERT_EQ(game.status, 0) << game.err;
    ASSERT_EQ(modded.status, 0) << modded.err;
    EXPECT_NE(game.out.find("ships\t3\n"), std::string::npos) << game.out;
    EXPECT_NE(modded.out.find("ships\t2\n"), std::string::npos) << modded.out;

    for (int round = 0; round < 2; ++round) {
        const CliRun gameAgain = run(sampleInstall(), {"load"});
        const CliRun modAgain = run(mod.string(), {"load"});
        EXPECT_EQ(gameAgain.out, game.out) << round;
        EXPECT_EQ(modAgain.out, modded.out) << round;
        EXPECT_NE(gameAgain.err.find("status: Last configuration succesfully loaded.\n"), std::string::npos) << gameAgain.err;
        EXPECT_NE(modAgain.err.find("status: Last configuration succesfully loaded.\n"), std::string::npos) << modAgain.err;
    }
    std::size_t caches = 0;
    for (const auto& entry : fs::directory_iterator(dir.path() / "cache/zedrin"))
        caches += entry.path().extension() == ".bin";
    EXPECT_EQ(caches, 2u);
}

TEST_F(TwoInstalls, AnEditedIniFileIsReadAtTheNextStart)
{
    ASSERT_EQ(run(mod.string(), {"load"}).status, 0);
    ASSERT_TRUE(replaceInFile(mod / "DATA/SHIPS/ShipArch.ini", "Hold_Size = 35", "Hold_Size = 45"));
    const CliRun after = run(mod.string(), {"list", "ships"});
    EXPECT_EQ(after.status, 0);
    EXPECT_NE(after.err.find("status: Game files changed since the cache was written: 1 files; reading the INI files.\n"),
              std::string::npos)
        << after.err;
    EXPECT_NE(after.out.find("\t45\t"), std::string::npos);
}

TEST_F(TwoInstalls, DiffGivesExactlyTheModsChanges)
{
    struct Case {
        const char* list;
        std::string rows;
    };
    const Case cases[] = {
        {"guns", "changed\tmx_pulse_gun_02\tPulse Gun Mk II\tHull Dmg\t96.00\t150.00\n"},
        {"ships", "removed\tmx_heron\tHeron\t\t\t\n"},
        // The price modifier shows in Params too. Without its ship the Heron's package is no
        // longer listed at its shipyard.
        {"markets", "added\tmx01_02_base/mx_shield_heavy\tRügen Station / Aegis Heavy Shield\t\t\t\n"
                    "changed\tmx01_02_base/mx_pulse_gun_01\tRügen Station / Pulse Gun Mk I\tPrice\t1320.00\t1800.00\n"
                    "changed\tmx01_02_base/mx_pulse_gun_01\tRügen Station / Pulse Gun Mk I\tParams\t"
                    "0.00 -1.00 10.00 10.00 0.00 1.10\t0.00 -1.00 10.00 10.00 0.00 1.50\n"
                    "removed\tmx02_02_base/mx_heron_package\tHaven Depot / Heron\t\t\t\n"},
        {"bases", ""},
    };
    for (const Case& c : cases) {
        const CliRun diff = run(mod.string(), {"--quiet", "diff", sampleInstall(), c.list});
        EXPECT_EQ(diff.status, 0) << c.list << diff.err;
        EXPECT_EQ(diff.out, "Change\tNickname\tName\tColumn\tBefore\tAfter\n" + c.rows) << c.list;
        EXPECT_EQ(diff.err, "") << c.list;
    }

    // Both installs start from their own caches, whatever order they were used in.
    const CliRun again = run(mod.string(), {"diff", sampleInstall(), "guns"});
    EXPECT_EQ(count(again.err, "status: Last configuration succesfully loaded.\n"), 2u) << again.err;

    // The other way round, in CSV, ordered by Column descending.
    const CliRun reversed = run(sampleInstall(), {"--quiet", "--sort", "3:desc", "--format", "csv", "diff", mod.string(), "markets"});
    EXPECT_EQ(reversed.status, 0) << reversed.err;
    EXPECT_EQ(reversed.out, "Change,Nickname,Name,Column,Before,After\r\n"
                            "changed,mx01_02_base/mx_pulse_gun_01,Rügen Station / Pulse Gun Mk I,Price,1800.00,1320.00\r\n"
                            "changed,mx01_02_base/mx_pulse_gun_01,Rügen Station / Pulse Gun Mk I,Params,"
                            "0.00 -1.00 10.00 10.00 0.00 1.50,0.00 -1.00 10.00 10.00 0.00 1.10\r\n"
                            "added,mx02_02_base/mx_heron_package,Haven Depot / Heron,,,\r\n"
                            "removed,mx01_02_base/mx_shield_heavy,Rügen Station / Aegis Heavy Shield,,,\r\n");
}

TEST_F(TwoInstalls, DiffExitStatuses)
{
    struct Case {
        Args command;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {{"diff", "x", "planets"}, 3},
             {{"diff", "x", "base-goods"}, 3},
             {{"diff", "x"}, 2},
             {{"--sort", "6", "diff", "x", "guns"}, 2},
             {{"diff", (dir.path() / "nothing").string(), "guns"}, 1},
         }) {
        const CliRun diff = run(mod.string(), c.command);
        EXPECT_EQ(diff.status, c.status) << c.command.back() << diff.err;
    }
}

TEST_F(TwoInstalls, CheckListsEachDefinitionOfANicknameDefinedTwice)
{
    const CliRun sound = run(mod.string(), {"--quiet", "check"});
    // A gun defined twice in one file, and a commodity of a later file reusing a gun's nickname.
    std::ofstream(mod / "DATA/EQUIPMENT/Weapon_Equip.ini", std::ios::binary | std::ios::app)
        << "\n[Gun]\nnickname = mx_pulse_gun_01\n";
    std::ofstream(mod / "DATA/EQUIPMENT/ST_Equip.ini", std::ios::binary | std::ios::app)
        << "\n[Commodity]\nnickname = mx_pulse_gun_02\n";
    const CliRun dupes = run(mod.string(), {"--quiet", "--sort", "1", "check"});
    EXPECT_EQ(dupes.status, 1) << dupes.err;
    for (const std::string_view line : {
             "error\tDATA/EQUIPMENT/ST_Equip.ini\t41\tCommodity\tnickname\tmx_pulse_gun_02\t'mx_pulse_gun_02' is "
             "defined 2 times among the equipment sections; also at DATA/EQUIPMENT/Weapon_Equip.ini:",
             "error\tDATA/EQUIPMENT/Weapon_Equip.ini\t",
         })
        EXPECT_NE(dupes.out.find(line), std::string::npos) << line << "\n"
                                                           << dupes.out;
    // Four rows more than before: each definition of each of the two nicknames.
    auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_EQ(lines(dupes.out), lines(sound.out) + 4) << dupes.out;

    // Such an install never starts from its cache (which the check, reading no store, leaves
    // alone: the first load writes it).
    run(mod.string(), {"load"});
    const CliRun start = run(mod.string(), {"load"});
    EXPECT_NE(start.err.find("status: Some nicknames are defined twice, which the cache cannot reproduce; reading the INI files.\n"),
              std::string::npos)
        << start.err;
}

} // namespace
