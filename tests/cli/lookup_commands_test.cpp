/*
 * Starts the command line program as a process and checks its ids, hash and unhash commands by
 * exit status, output and error text. Most runs go through lookup, which puts the sample install
 * and fixed options in front of the command, while hash runs without an install. Tests that need
 * other data work on a changed copy of the sample or on files in a temporary directory, so the
 * sample itself stays as it is. Exit status 0 stands for success, 1 for a failed run, 2 for wrong
 * arguments and 3 for an id that nothing holds or names.
 */
#include "output_reader.h"
#include "support/changed_sample.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The tail may begin with further options such as --format, since it is put after the fixed ones
// and before nothing else. A test can pass another directory in place of the sample install.
CliRun lookup(const std::vector<std::string>& tail, const std::string& install = sampleInstall())
{
    std::vector<std::string> args{"--install", install, "--no-cache", "--quiet"};
    args.insert(args.end(), tail.begin(), tail.end());
    return runCli(args);
}

// Kept apart because the titles are printed even when an id has no row.
const char* const kIdTitles = "Library\tNumber\tString\tInfocard\tList\tNickname\tKey\tFile\tLine\n";

TEST(CliIds, ANameWithTheRecordThatNamesIt)
{
    // The upper 16 bits of an id give the library and the lower 16 the number in it: 65537 = 1 *
    // 65536 + 1, so number 1 of the first library.
    const CliRun run = lookup({"ids", "65537"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kIdTitles) +
                           "MeridianNames.dll\t1\tSparrow\t\tships\tmx_sparrow\tids_name\tDATA/SHIPS/ShipArch.ini\t5\n");
}

TEST(CliIds, AnInfocardAsPlainTextCutToTwoHundredCharacters)
{
    const CliRun run = lookup({"--format", "json", "ids", "131074"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Records records = readJson(run.out);
    ASSERT_EQ(records.size(), 3u) << run.out;
    EXPECT_EQ(records[0], std::vector<std::string>{"ids"});
    // 131074 = 2 * 65536 + 2, number 2 of the second library. It holds an infocard, so the String
    // cell before the text stays empty. The bytes C3 BC are a u with two dots in UTF-8.
    EXPECT_EQ(records[2], (std::vector<std::string>{
                              "MeridianInfo.dll", "2", "",
                              "A nimble light fighter built in the yards of R\xC3\xBCgen Station. Pilots new to the "
                              "Meridian lanes start in a Sparrow.",
                              "ships", "mx_sparrow", "ids_info1", "DATA/SHIPS/ShipArch.ini", "7"}));
}

// Show Source's lines: a key's own line, in a binary file the line of its decoding.
TEST(CliIds, AnIdNamedByRecordsOfSeveralKindsInEveryFormat)
{
    // 65581 = 65536 + 45. Each record that names the id gets a row of its own, with the library,
    // number and text repeated.
    const CliRun tsv = lookup({"ids", "65581"});
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(tsv.out, std::string(kIdTitles) +
                           "MeridianNames.dll\t45\tMeridian Station\t\tbases\tMX01_01_Base\tstrid_name\tDATA/UNIVERSE/Universe.ini\t25\n"
                           "MeridianNames.dll\t45\tMeridian Station\t\tobject\tMX01_01\tids_name\tDATA/UNIVERSE/SYSTEMS/MX01/mx01.ini\t20\n"
                           "MeridianNames.dll\t45\tMeridian Station\t\tobject\tMX01_01_dock_ring\tids_name\tDATA/UNIVERSE/SYSTEMS/MX01/mx01.ini\t34\n");
    const CliRun csv = lookup({"--format", "csv", "ids", "65581"});
    const Records rows = readCsv(csv.out);
    // The titles and the same three rows as above, so rows[3] is the last object.
    ASSERT_EQ(rows.size(), 4u) << csv.out;
    EXPECT_EQ(rows[0][4], "List");
    EXPECT_EQ(rows[3][5], "MX01_01_dock_ring");
}

TEST(CliIds, AnIdThatNoLibraryHoldsIsListedWithoutTextAndOneThatNothingNamesExitsWithThree)
{
    TempDir dir;
    const fs::path mod = dir.path() / "mod";
    ASSERT_EQ(makeChangedSample(mod), "");
    // 131199 = 2 * 65536 + 127, a number the second library does not hold. The library can still
    // be named from the upper half of the id, and as a ship names the id the run succeeds.
    ASSERT_TRUE(replaceInFile(mod / "DATA" / "SHIPS" / "ShipArch.ini", "ids_info1 = 131074", "ids_info1 = 131199"));
    const CliRun run = lookup({"ids", "131199"}, mod.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kIdTitles) +
                           "MeridianInfo.dll\t127\t\t\tships\tmx_sparrow\tids_info1\tDATA/SHIPS/ShipArch.ini\t7\n");

    // The free number 126 of the second library, a number below the first library's range, and the
    // largest 32-bit value. The titles still go to the output and only the message goes to the
    // error stream.
    for (const char* nothing : {"131198", "5", "4294967295"}) {
        const CliRun none = lookup({"ids", nothing});
        EXPECT_EQ(none.status, 3) << nothing;
        EXPECT_EQ(none.out, kIdTitles) << nothing;
        EXPECT_NE(none.err.find("no resource library holds"), std::string::npos) << none.err;
    }
    // A missing id, one that is no number, one too many, an id next to --free, hash without a
    // nickname and unhash with two files. Every case has at least one word, which back() needs.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"ids"}, {"ids", "x"}, {"ids", "1", "2"}, {"ids", "--free", "1"}, {"hash"}, {"unhash", "a", "b"}})
        EXPECT_EQ(lookup(bad).status, 2) << bad.back();
}

TEST(CliIds, FreeIdsOfEachLibraryInLoadOrder)
{
    const CliRun run = lookup({"ids", "--free"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The sample's ids have no gaps: 65593 - 65537 + 1 = 57 strings and 131114 - 131073 + 1 = 42
    // infocards. The next free id is the last used one plus 1.
    EXPECT_EQ(run.out, "Library\tFirst Id\tLast Used Id\tNext Free Id\tStrings\tInfocards\n"
                       "MeridianNames.dll\t65537\t65593\t65594\t57\t0\n"
                       "MeridianInfo.dll\t131073\t131114\t131115\t0\t42\n");
    const Records records = readJson(lookup({"--format", "json", "ids", "--free"}).out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3], (std::vector<std::string>{"MeridianInfo.dll", "131073", "131114", "131115", "0", "42"}));
}

// The sample's initialworld.ini locks its gate as the game's files do, the number with the gate's
// name in a comment; the game's own files give 2926089285 for St01_to_St02_hole.
TEST(CliHash, TheIdsTheGamesFilesWrite)
{
    // No install is given, as the id is worked out from the nickname alone. The second name is in
    // lower case here and still gives the number the game's files have for its mixed-case
    // spelling; the output keeps the spelling that was typed.
    const CliRun run = runCli({"hash", "MX01_to_MX02", "st01_to_st02_hole"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Nickname\tId\tHex\n"
                       "MX01_to_MX02\t3168719812\t0xBCDED3C4\n"
                       "st01_to_st02_hole\t2926089285\t0xAE689445\n");
    EXPECT_NE(readFile(fs::path(sampleInstall()) / "DATA" / "InitialWorld.ini").find("locked_gate = 3168719812"),
              std::string::npos);
    const Records rows = readCsv(runCli({"--format", "csv", "hash", "MX01_to_MX02"}).out);
    EXPECT_EQ(rows, (Records{{"Nickname", "Id", "Hex"}, {"MX01_to_MX02", "3168719812", "0xBCDED3C4"}}));
    const Records json = readJson(runCli({"--format", "json", "hash", "MX01_to_MX02"}).out);
    EXPECT_EQ(json.back(), (std::vector<std::string>{"MX01_to_MX02", "3168719812", "0xBCDED3C4"}));
}

// A made log: ids of the install's nicknames of every kind, decimal and hexadecimal (a gate, a
// base, a ship, a gun, a commodity of a binary file, a zone, a solar archetype), unknown and too
// short numbers, a line without a newline at the end.
TEST(CliUnhash, NamesTheInstallsNicknamesInALog)
{
    TempDir dir;
    // 3735928559 is 0xDEADBEEF in decimal, so one unknown id is tried in both forms. 0xBCDE and
    // 3168719 are the beginnings of a known id and must not be taken for it.
    const std::string log = dir.write("FLSpew.txt", "get_base(0xB750AAC9) failed\r\n"
                                                    "ship 2253131136 fires 0x9ede934f at 0xBCDED3C4\n"
                                                    "cargo 3162497025, zone 2953742730\tarch 0x839C3C4C\n"
                                                    "unknown 3735928559 0xDEADBEEF, short 12345 0xBCDE 3168719\n"
                                                    "last 3168719812");
    const CliRun run = lookup({"unhash", log});
    EXPECT_EQ(run.status, 0) << run.err;
    // Only the names in brackets are added. The CR LF, the tabs, the case of the hexadecimal
    // digits and the missing newline at the end have to come through unchanged.
    EXPECT_EQ(run.out, "get_base(0xB750AAC9 [MX01_01_Base]) failed\r\n"
                       "ship 2253131136 [mx_sparrow] fires 0x9ede934f [mx_pulse_gun_01] at 0xBCDED3C4 [MX01_to_MX02]\n"
                       "cargo 3162497025 [commodity_ore], zone 2953742730 [Zone_MX01_01_pop]\tarch 0x839C3C4C [mx_station_large]\n"
                       "unknown 3735928559 0xDEADBEEF, short 12345 0xBCDE 3168719\n"
                       "last 3168719812 [MX01_to_MX02]");

    // Without an install the text goes through unchanged, and the run fails.
    const CliRun elsewhere = lookup({"unhash", log}, dir.str());
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_EQ(elsewhere.out, readFile(log));
    EXPECT_NE(elsewhere.err.find("correct Freelancer install directory"), std::string::npos) << elsewhere.err;

    // With no log to read, nothing is printed, unlike the run above, and the message names the
    // file.
    const CliRun missing = lookup({"unhash", (dir.path() / "none.txt").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
}

#ifndef _WIN32
TEST(CliUnhash, ReadsStandardInputWithoutAFile)
{
    TempDir dir;
    const std::string log = dir.write("log.txt", "id 3168719812\n");
    // The input redirection is the shell's work, so runCli starts /bin/sh in place of the program.
    // The single quotes keep paths with blanks in one piece.
    const std::string command = "'" + cliProgram().string() + "' --install '" + sampleInstall() + "' --no-cache --quiet unhash < '" + log + "'";
    const CliRun run = runCli({"-c", command}, "/bin/sh");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "id 3168719812 [MX01_to_MX02]\n");
}
#endif

} // namespace
