/*
 * Runs the command-line program on the sample install and checks which records a search finds, by
 * which text, and with which exit status. A small helper puts the global options before the words
 * of each test. TSV output is compared as text, while CSV and JSON output is first read back into
 * records. The closing test needs no install, as it asks for help and version.
 */
#include "output_reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

CliRun search(const std::vector<std::string>& tail)
{
    std::vector<std::string> args{"--install", sampleInstall(), "--no-cache", "--quiet"};
    args.insert(args.end(), tail.begin(), tail.end());
    return runCli(args);
}

TEST(CliSearch, FindsByAWordOfAnInfocardOnlyWithItsExcerpt)
{
    // "nimble" is in one of the Sparrow's cards and nowhere in a name or nickname.
    const CliRun run = search({"search", "NIMBLE"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Kind\tName\tNickname\tMatch\tExcerpt\n"
                       "ships\tSparrow\tmx_sparrow\tinfocard\tA nimble light fighter built in the yards of "
                       "R\xC3\xBC...\n"); // forty bytes on, cut after a whole character
}

TEST(CliSearch, IgnoresTheCaseOfLettersBeyondAscii)
{
    const CliRun lower = search({"search", "r\xC3\xBCgen"});
    const CliRun upper = search({"search", "R\xC3\x9CGEN"});
    EXPECT_EQ(upper.status, 0) << upper.err;
    EXPECT_EQ(upper.out, lower.out);
    // Equal outputs would also pass if both searches found nothing, so two known hits are asked
    // for by nickname.
    EXPECT_NE(upper.out.find("\tmx01_02_base\t"), std::string::npos) << upper.out;
    EXPECT_NE(upper.out.find("\tmx_sparrow\t"), std::string::npos) << upper.out;
}

TEST(CliSearch, FindsByPartOfANicknameInEveryMasterListInTheirOrder)
{
    const CliRun run = search({"--format", "csv", "search", "pulse_gun"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Records rows = readCsv(run.out);
    // The titles and two guns, which the indexes below depend on.
    ASSERT_EQ(rows.size(), 3u) << run.out;
    EXPECT_EQ(rows[1][0], "guns");
    EXPECT_EQ(rows[1][2], "mx_pulse_gun_01");
    EXPECT_EQ(rows[2][2], "mx_pulse_gun_02");
    EXPECT_EQ(rows[1][3], "nickname");
}

TEST(CliSearch, EntitiesOfTheCardAreSearchedAsText)
{
    const CliRun run = search({"--format", "json", "search", "refire & a"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Records records = readJson(run.out);
    // The list name and the titles come first in JSON, so the only hit is the third record.
    ASSERT_EQ(records.size(), 3u) << run.out;
    EXPECT_EQ(records[0], std::vector<std::string>{"search"});
    EXPECT_EQ(records[2][2], "mx_pulse_gun_02");
    EXPECT_EQ(records[2][4], "Pulse Gun Mk II: a faster refire & a longer barrel.");
}

TEST(CliSearch, NothingFoundExitsWithThreeAfterTheTitles)
{
    const CliRun run = search({"search", "zzz-no-such-text"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "Kind\tName\tNickname\tMatch\tExcerpt\n");
    EXPECT_NE(run.err.find("nothing holds zzz-no-such-text"), std::string::npos);
    // No text or an empty one is a usage error with status 2, unlike a good search without a hit,
    // which gives 3.
    EXPECT_EQ(search({"search"}).status, 2);
    EXPECT_EQ(search({"search", ""}).status, 2);
}

TEST(Cli, HelpAndVersionGoToStandardOutput)
{
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: zedrin-cli", 0), 0u);
    EXPECT_NE(help.out.find("search TEXT"), std::string::npos);
    EXPECT_EQ(help.err, "");
    const CliRun version = runCli({"--quiet", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zedrin-cli " ZEDRIN_VERSION "\n");
}

} // namespace
