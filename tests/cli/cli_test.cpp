/*
 * Runs zedrin-cli with whole command lines and checks the exit status, the standard output and the
 * messages on the error stream. Most tests read the sample install; those that need other files
 * build them in a temporary folder. Runs meant to load an install pass --no-cache, so their
 * results do not hang on what an earlier run stored. Across the tests, status 0 means success, 1
 * an install that cannot be loaded, 2 a wrong command line and 3 a key that its list does not
 * hold.
 */
#include "output_reader.h"
#include "support/changed_sample.h"
#include "support/test_support.h"
#include "views/table_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

TEST(Cli, LoadPrintsEveryCollectionInCacheOrder)
{
    const CliRun run = runCli({"--install", sampleInstall(), "--no-cache", "--quiet", "load"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < run.out.size()) {
        const std::size_t nl = run.out.find('\n', start);
        const std::string line = run.out.substr(start, nl - start);
        // Each line is a collection's name, a tab and its count, so "ships\t3" gives "ships". The
        // counts are dropped, and only names and their order are compared.
        names.push_back(line.substr(0, line.find('\t')));
        start = nl + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "shield_types", "weapon_types", "commodities", "explosions", "motors", "munitions",
                         "mines", "guns", "mine_droppers", "shields", "thrusters", "hardpoint_types",
                         "hardpoints", "ships", "ship_hulls", "powers", "engines", "ship_packages",
                         "factions", "systems", "bases", "loadouts", "npc_ships"}));
    // Status messages go to the error stream, and --quiet must keep them out of it.
    EXPECT_EQ(run.err.find("status: "), std::string::npos);
}

TEST(Cli, WrongInstallFolderFailsWithTheLoadersMessages)
{
    // No --quiet here, because the status line is one of the messages looked for.
    const CliRun run = runCli({"--install", "/nonexistent", "--no-cache", "load"});
    EXPECT_EQ(run.status, 1);
    // The folder is repeated as it was given; only the part the loader appends takes the
    // platform's separators.
    const std::string file = "/nonexistent" + nativeSeparators("/Exe/freelancer.ini");
    EXPECT_NE(run.err.find("status: Loading " + file + "\n"), std::string::npos);
    // Both messages are searched for as one string, so they must follow each other directly and in
    // this order.
    EXPECT_NE(run.err.find("Zedrin: Failed to open " + file + "\n"
                                                              "Zedrin: This does not seem to be the correct Freelancer install directory\n/nonexistent\n"),
              std::string::npos)
        << run.err;
}

TEST(Cli, UsageErrorsExitWithTwo)
{
    // In turn: no command, an unknown format, a sort column that is no number, an option without
    // its value, an unknown command and an unknown option. None names an install, so the status
    // has to come from the command line alone.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"--format", "xml", "load"}, {"--sort", "x", "load"}, {"--install"}, {"frobnicate"}, {"--bogus", "load"}}) {
        const CliRun run = runCli(args);
        // back() on an empty vector is undefined, and the first case has no arguments.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(run.err.find("usage: zedrin-cli"), std::string::npos);
    }
}

TEST(Cli, ListsPrintTheirTitlesFirstInEveryFormat)
{
    const CliRun tsv = runCli({"--install", sampleInstall(), "--no-cache", "--quiet", "list", "ships"});
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n')),
              "Ship\tClass\tType\tHold Size\tNanobots\tShield Batts\tHit Points\tMax Angular Speed (rad/s)\t"
              "Angular Distance from 0 to 0.5 sec (rad)\tTime to 90% Max Angular Speed (s)\tPower Capacity\t"
              "Power Recharge Rate\tImpulse Speed\tReverse Fraction\tNudge force\tStrafe force\tNickname");

    const CliRun json = runCli({"--install", sampleInstall(), "--no-cache", "--quiet", "--format", "json",
                                "--sort", "3:desc", "list", "bases"});
    EXPECT_EQ(json.status, 0) << json.err;
    const Records records = readJson(json.out);
    // In JSON the first record is the list's name and the second its titles, with the rows after
    // them. Both are indexed next, so the test stops if either is missing.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0], std::vector<std::string>{"bases"});
    EXPECT_EQ(records[1].size(), 7u);
    for (std::size_t i = 2; i < records.size(); ++i)
        EXPECT_EQ(records[i].size(), 7u);

    const CliRun csv = runCli({"--install", sampleInstall(), "--no-cache", "--quiet", "--format", "csv",
                               "list", "factions"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    const Records rows = readCsv(csv.out);
    ASSERT_GE(rows.size(), 1u);
    // CSV has no record for the list's name, so the titles are already record 0.
    EXPECT_EQ(rows[0].front(), "Faction");
}

TEST(Cli, SourcePrintsTheDefiningSectionsWithFileAndLine)
{
    const std::vector<std::string> options{"--install", sampleInstall(), "--no-cache", "--quiet", "source"};
    auto source = [&](const char* list, const char* key) {
        std::vector<std::string> args = options;
        args.insert(args.end(), {list, key});
        return runCli(args);
    };
    // A gun: its [Gun] in the equipment file, then its [Good], each as the file writes it.
    const CliRun gun = source("guns", "MX_Pulse_Gun_01");
    EXPECT_EQ(gun.status, 0) << gun.err;
    // Files are named as found on disk, which joins folders with '/' on every system.
    const std::string equipment = sampleInstall() + "/DATA/EQUIPMENT/";
    // The key was given as MX_Pulse_Gun_01 while the file has it in lower case, so the lookup
    // ignores case and the output keeps the file's spelling. Cutting at ids_name compares just the
    // start of the section.
    EXPECT_EQ(gun.out.substr(0, gun.out.find("ids_name")),
              equipment + "Weapon_Equip.ini:34\n[Gun]\nnickname = mx_pulse_gun_01\n");
    EXPECT_NE(gun.out.find("refire_delay = 0.25    ; four shots a second\n"), std::string::npos);
    // An empty line parts the two sections, and each has its own file and line above it.
    EXPECT_NE(gun.out.find("\n\n" + equipment + "Goods.ini:49\n[Good]\nnickname = mx_pulse_gun_01\n"),
              std::string::npos);
    // A commodity of a binary file: decoded, and said so.
    const CliRun ore = source("commodities", "commodity_ore");
    EXPECT_EQ(ore.status, 0) << ore.err;
    // rfind with position 0 can match only at the very start, so this tests what the output begins
    // with.
    EXPECT_EQ(ore.out.rfind(equipment + "misc_equip.ini:29 (binary INI)\n[Commodity]\nnickname = commodity_ore\n", 0), 0u)
        << ore.out;
}

// A comment's escape sequence reaches no terminal, a Latin-1 byte comes out as UTF-8, and a gun
// whose nickname a mine dropper shares is found in the list the KEY is looked up in.
TEST(Cli, SourceWritesVisibleUtf8AndFindsTheListsOwnRecord)
{
    TempDir mod;
    // The test edits game files, so it works on a copy and leaves the sample as the other tests
    // expect it.
    std::filesystem::copy(sampleInstall(), mod.path(), std::filesystem::copy_options::recursive);
    const auto equipment = mod.path() / "DATA/EQUIPMENT/Weapon_Equip.ini";
    // The inserted bytes are two terminal sequences begun by ESC, one of them ended by BEL, then a
    // lone 0xFC, which is ü in Latin-1, and C2 9B, which is valid UTF-8 for the control character
    // U+009B.
    ASSERT_TRUE(replaceInFile(equipment, "; four shots a second", "; four \x1b[2J\x1b]0;owned\x07shots \xfc\xc2\x9b a second"));
    // The stream is a temporary, closed at the end of this statement, so the section is on disk
    // before the program runs.
    std::ofstream(equipment, std::ios::app) << "\n[MineDropper]\nnickname = MX_Pulse_Gun_01\nids_name = 65562\n";
    const std::vector<std::string> options{"--install", mod.str(), "--no-cache", "--quiet"};
    for (const char* command : {"source", "infocard"}) {
        std::vector<std::string> args = options;
        args.insert(args.end(), {command, "guns", "mx_pulse_gun_01"});
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 0) << command << ": " << r.err;
    }
    std::vector<std::string> args = options;
    args.insert(args.end(), {"source", "guns", "mx_pulse_gun_01"});
    const CliRun gun = runCli(args);
    // ESC and BEL become their visible symbols U+241B and U+2407, 0xFC becomes ü, and U+009B is
    // spelled out as \x9B.
    EXPECT_NE(gun.out.find("; four \u241b[2J\u241b]0;owned\u2407shots \u00fc\\x9B a second\n"), std::string::npos) << gun.out;
    EXPECT_EQ(gun.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(validUtf8(gun.out), gun.out);
}

TEST(Cli, ListAndInfocardExitStatuses)
{
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 goes to commands that are wrong in themselves, such as an unknown list, a missing
    // key or a sort column past the last. Status 3 goes to well-formed ones whose key is not
    // found. commodity_ore exists, but not among the guns, so it gives 3.
    for (const Case& c : std::vector<Case>{
             {{"list", "planets"}, 2},
             {{"list", "bases", "extra"}, 2},
             {{"list", "base-goods"}, 2},
             {{"--sort", "99", "list", "ships"}, 2},
             {{"infocard", "ship-details", "mx_sparrow"}, 2},
             {{"list", "base-goods", "no_such_base"}, 3},
             {{"list", "related-bases", "no_such_item"}, 3},
             {{"infocard", "bases", "no_such_base"}, 3},
             {{"source", "base-goods", "mx01_01_base"}, 2},
             {{"source", "guns"}, 2},
             {{"source", "guns", "commodity_ore"}, 3},
         }) {
        std::vector<std::string> args{"--install", sampleInstall(), "--no-cache", "--quiet"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        // A failed command must leave standard output empty, so that a script reading it takes no
        // message for data.
        EXPECT_EQ(run.out, "");
    }
}

} // namespace

#ifndef _WIN32
namespace {

// Without --install the browser's stored setting is used: the registry value of the game's key,
// which on Linux lives in the Wine prefix's user.reg; a drive path maps into the prefix.
class StoredSetting : public testing::Test {
protected:
    // Members are built in the order they are declared, and winePrefix needs the folder's path, so
    // prefix has to come first.
    TempDir prefix;
    ScopedEnv winePrefix{"WINEPREFIX", prefix.str()};
};

TEST_F(StoredSetting, TheRegistryValueNamesTheInstall)
{
    // Backslashes are doubled in user.reg and once more in the C++ literal: four here are two in
    // the file and one in the value, C:\Games\Elsewhere.
    prefix.write("user.reg", "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
                             "#arch=win32\n\n"
                             "[Software\\\\Microsoft\\\\Microsoft Games\\\\Freelancer] 1700000000\n"
                             "#time=1d9a0b0c0d0e0f0\n"
                             "\"ZedrinIniFiles\"=\"C:\\\\Games\\\\Elsewhere\"\n");
    prefix.write("drive_c/Games/Elsewhere/EXE/freelancer.ini", "[Data]\n");
    const CliRun run = runCli({"--no-cache", "load"});
    // The message shows the Windows path, though the file read lies under drive_c, in a folder
    // spelled EXE. The exit status is left unchecked, as this install has nothing but an empty
    // [Data].
    EXPECT_NE(run.err.find("status: Loading C:\\Games\\Elsewhere\\Exe\\freelancer.ini\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Failed to open"), std::string::npos) << run.err;
}

TEST_F(StoredSetting, WithoutTheValueTheGamesDefaultFolderIsTried)
{
    // The prefix holds no user.reg and no game, so the load fails, and its message tells which
    // folder was tried.
    const CliRun run = runCli({"--no-cache", "load"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Zedrin: Failed to open C:\\Program Files\\Microsoft Games\\Freelancer\\Exe\\freelancer.ini\n"),
              std::string::npos)
        << run.err;
}

} // namespace
#endif

TEST(Cli, OptionsGoBeforeOrAfterTheCommandAlike)
{
    const std::vector<std::string> sample{"--install", sampleInstall(), "--no-cache"};
    // The --top of routes stays behind its command in both forms. The other two cases also put
    // options between a command's arguments, which must still be gathered in order.
    const struct {
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {{"--quiet", "--format", "csv", "routes", "--top", "2"}, {"routes", "--top", "2", "--format", "csv", "--quiet"}},
        {{"--quiet", "--sort", "2:desc", "--extra-columns", "list", "guns"},
         {"list", "--extra-columns", "guns", "--sort", "2:desc", "--quiet"}},
        {{"--quiet", "--format", "json", "travel", "mx01_01_base", "mx02_01_base"},
         {"travel", "mx01_01_base", "--format", "json", "mx02_01_base", "--quiet"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> before = sample, after = sample;
        before.insert(before.end(), c.before.begin(), c.before.end());
        after.insert(after.end(), c.after.begin(), c.after.end());
        const CliRun first = runCli(before);
        const CliRun second = runCli(after);
        // Two runs failing alike would have equal output, so the first must be known to succeed
        // before they are compared.
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.out, first.out) << c.after[0];
        // The shared arguments lack --quiet, so an empty error stream shows that it also works
        // after the command.
        EXPECT_EQ(second.err, "");
    }
    // After the command an option no command knows is the command's own argument; before it, an error.
    std::vector<std::string> unknown = sample;
    unknown.insert(unknown.end(), {"--quiet", "--frobnicate", "load"});
    EXPECT_EQ(runCli(unknown).status, 2);
}
