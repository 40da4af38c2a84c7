// jumps, travel and routes on the sample install.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Puts the global options in front of the command, so a test writes only the command and what
// belongs to it. The list is taken by value because the prefix goes into the copy.
CliRun run(std::vector<std::string> args)
{
    // The prefix keeps this order because --install takes the word after it as its value.
    args.insert(args.begin(), {"--install", sampleInstall(), "--no-cache", "--quiet"});
    return runCli(args);
}

// Splits at "\n", and the line end that closes the text adds no empty entry: "a\nb\n" gives two
// lines. A "\r" stays at the end of its line, so CSV rows are searched below and not compared
// whole.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

TEST(RouteCommands, JumpsListEveryConnectionWhoseTargetExists)
{
    const CliRun jumps = run({"jumps"});
    ASSERT_EQ(jumps.status, 0) << jumps.err;
    // Two connections give four rows, one for each direction. The lock belongs to a direction: the
    // gate is locked from MX01 and open from mx02, which is why the trip below leaves MX01 through
    // the hole.
    EXPECT_EQ(jumps.out, "System\tObject\tTo System\tTo Object\tKind\tLocked\n"
                         "MX01\tMX01_to_MX02\tmx02\tMX02_to_MX01\tgate\tyes\n"
                         "MX01\tMX01_to_MX02_hole\tmx02\tMX02_to_MX01_hole\thole\tno\n"
                         "mx02\tMX02_to_MX01\tMX01\tMX01_to_MX02\tgate\tno\n"
                         "mx02\tMX02_to_MX01_hole\tMX01\tMX01_to_MX02_hole\thole\tno\n")
        << "each end as its own file writes it";
}

TEST(RouteCommands, TravelLegsInPlayersWordsWithSums)
{
    // Bases by name, rings by their place along the lane, a hole by where it leads; the lane's
    // three rings one row; the dock its own row; a subtotal per system and the total.
    const CliRun tsv = run({"travel", "MX01_01_BASE", "mx02_01_base"});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    // Sums are made from the exact times and rounded last. The four rounded legs of the first
    // system add up to 100.84, yet its subtotal is 100.83. Cruising runs at 300 a second, so 20616
    // takes 68.72. The jump counts for the system it leaves, and the dock's 20.00 brings the
    // second subtotal to 88.72.
    EXPECT_EQ(lines(tsv.out),
              (std::vector<std::string>{
                  "Step\tSystem\tFrom\tTo\tHow\tDistance\tSeconds\tFrom Nickname\tTo Nickname",
                  "1\tMeridian Prime\tMeridian Station\tRing 1\tCruise\t2828\t19.43\tMX01_01\tMX01_Trade_Lane_Ring_1",
                  "2\tMeridian Prime\tRing 1\tRing 3\tTrade lane\t20000\t10.53\tMX01_Trade_Lane_Ring_1\tMX01_Trade_Lane_Ring_3",
                  "3\tMeridian Prime\tRing 3\tJump hole to Outer Drift\tCruise\t16763\t55.88\tMX01_Trade_Lane_Ring_3\tMX01_to_MX02_hole",
                  "4\tMeridian Prime\tJump hole to Outer Drift\tJump hole to Meridian Prime\tJump\t0\t15.00\tMX01_to_MX02_hole\tMX02_to_MX01_hole",
                  "\tMeridian Prime\t\t\tSubtotal\t39591\t100.83\t\t",
                  "5\tOuter Drift\tJump hole to Meridian Prime\tCinder Rock Outpost\tCruise\t20616\t68.72\tMX02_to_MX01_hole\tMX02_01",
                  "6\tOuter Drift\tCinder Rock Outpost\t\tDock\t\t20.00\tmx02_01_base\t",
                  "\tOuter Drift\t\t\tSubtotal\t20616\t88.72\t\t",
                  "\t\t\t\tTotal\t60207\t189.55\t\t",
              }));

    // Inside one system there is nothing to subtotal; the options may follow the bases.
    const CliRun json = run({"travel", "mx01_01_base", "mx01_02_base", "--dock", "0", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // A find from the end that may only start at 0 tests the beginning of the text. The seconds
    // are left out of the comparison, so only the shape of the head is fixed.
    EXPECT_EQ(json.out.rfind("{\"from\": \"mx01_01_base\", \"to\": \"mx01_02_base\", \"seconds\": ", 0), 0u) << json.out;
    EXPECT_EQ(json.out.find("subtotal"), std::string::npos) << json.out;
    // The cells that TSV leaves empty in the total row are null in JSON, and the step number is
    // one of them.
    EXPECT_NE(json.out.find("{\"step\": null, \"kind\": \"total\", \"system\": null, \"from\": null, \"to\": null, "
                            "\"from_nickname\": null, \"to_nickname\": null, \"distance\": "),
              std::string::npos)
        << json.out;
    // A dock delay of 0 takes away the time but not the row.
    EXPECT_NE(json.out.find("\"kind\": \"dock\", \"system\": \"Meridian Prime\", \"from\": "), std::string::npos) << json.out;
}

TEST(RouteCommands, NoPathNoStopOrNoBaseExitsWithThree)
{
    // Status 3 means that the command line was well formed but named nothing that exists or can be
    // reached. With --gates-only the hole is out and the gate is locked on this side, so no way is
    // left. mx_heron exists as a ship, which shows that a name must also be of the right kind.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"travel", "mx01_01_base", "mx02_01_base", "--gates-only"}, "no path joins mx01_01_base and mx02_01_base"},
        {{"travel", "mx01_01_base", "mx09_01_base"}, "mx09_01_base names no base"},
        {{"routes", "--ship", "mx_nothing"}, "mx_nothing names no ship"},
        {{"routes", "--commodity", "nosuch"}, "nosuch names no commodity"},
        {{"routes", "--commodity", "mx_heron"}, "mx_heron names no commodity"},
        {{"routes", "--from", "nosuch"}, "nosuch names no base"},
        {{"routes", "--to", "mx09_01_base"}, "mx09_01_base names no base"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 3) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The message goes to the error stream alone. Search differs here, as it prints its titles
        // even when it finds nothing.
        EXPECT_EQ(r.out, "");
    }
    // With the locked gate open again the way is there.
    EXPECT_EQ(run({"travel", "mx01_01_base", "mx02_01_base", "--gates-only", "--include-locked"}).status, 0);
}

TEST(RouteCommands, RoutesHonourTheirOptions)
{
    const CliRun all = run({"routes"});
    ASSERT_EQ(all.status, 0) << all.err;
    const auto rows = lines(all.out);
    // The titles and at least three routes are needed, so that --top 2 really cuts something and
    // the range of three lines below stays inside the list.
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Commodity\tFrom Base\tFrom System\tTo Base\tTo System\tBuy\tSell\tProfit/Unit\tUnits/Hold\t"
                       "Profit/Hold\tTime\tJumps\tProfit/Minute\tCommodity Nickname\tFrom Nickname\tTo Nickname");

    const CliRun top = run({"routes", "--top", "2"});
    // Three lines are the titles and two routes. They must equal the start of the full list, so
    // --top cuts after sorting and leaves the order alone.
    EXPECT_EQ(lines(top.out), std::vector<std::string>(rows.begin(), rows.begin() + 3));

    // The Heron's hold is 150: luxury (volume 2) fills it with 75.
    const CliRun ship = run({"--format", "csv", "routes", "--ship", "mx_heron", "--commodity", "Commodity_Luxury",
                             "--from", "mx01_02_base", "--to", "mx01_01_base"});
    ASSERT_EQ(ship.status, 0) << ship.err;
    const auto shipRows = lines(ship.out);
    // One route besides the titles, checked with ASSERT because the lines below index the second
    // entry.
    ASSERT_EQ(shipRows.size(), 2u) << ship.out;
    // CSV gives the time in seconds beside "m:ss", which a spreadsheet would read as hours.
    EXPECT_NE(shipRows[0].find(",Time,Time (s),Jumps,"), std::string::npos) << shipRows[0];
    // The numbers hang together: 480 - 255 = 225 for each unit, and 225 * 75 = 16875 for the hold.
    // The fragment ends just before the time in seconds.
    const std::size_t time = shipRows[1].find(",255.00,480.00,225.00,75,16875.00,1:00,");
    // Has to stop the test on a miss, since adding a length to npos would wrap round and read a
    // number from the wrong place.
    ASSERT_NE(time, std::string::npos) << shipRows[1];
    // stod stops at the comma after the number, so the rest of the row does no harm.
    const double seconds = std::stod(shipRows[1].substr(time + std::string(",255.00,480.00,225.00,75,16875.00,1:00,").size()));
    // "1:00" is the time rounded to a whole second, so the exact one must lie from 59.5 up to but
    // not including 60.5.
    EXPECT_GE(seconds, 59.5);
    EXPECT_LT(seconds, 60.5);
    const CliRun json = run({"routes", "--top", "1", "--format", "json"});
    // JSON carries the extra column of seconds as CSV does, while the TSV titles above have Time
    // alone.
    EXPECT_NE(json.out.find("\"Time\", \"Time (s)\", \"Jumps\""), std::string::npos) << json.out;

    EXPECT_EQ(run({"--top", "2", "routes"}).out, top.out) << "the options may come before the command";

    // Columns count from 0, so 10 is Time in the titles above. Sorting must keep the number of
    // rows and change their order.
    const CliRun sorted = run({"--sort", "10", "routes"});
    EXPECT_EQ(lines(sorted.out).size(), rows.size());
    EXPECT_NE(sorted.out, all.out) << "--sort orders by Time instead";
}

TEST(RouteCommands, BadValuesAreUsageErrors)
{
    // Status 2 is for a command line that is wrong in itself. The cases cover values beyond a
    // limit (86401 is one above the longest delay), values that are no number, two options that
    // exclude each other, and missing or surplus words. Every case has at least two words, which
    // the failure message relies on.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"routes", "--hold", "-1"},
                                               {"routes", "--cruise", "0"},
                                               {"routes", "--cruise", "2e6"},
                                               {"routes", "--lane", "nan"},
                                               {"routes", "--jump", "1e308"},
                                               {"travel", "mx01_01_base", "mx02_01_base", "--dock", "1e308"},
                                               {"routes", "--lane-entry", "86401"},
                                               {"routes", "--dock", "x"},
                                               {"routes", "--hold", "5", "--ship", "mx_heron"},
                                               {"travel", "mx01_01_base"},
                                               {"jumps", "extra"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args[0] << ' ' << args[1];
    }
}

// A speed that is tiny but above 0 makes times too long for a float; they stay numbers.
TEST(RouteCommands, ExtremeSettingsInRangeStillFindThePath)
{
    // The upper limits themselves, 1e6 for speeds and 86400 for delays, are still accepted. Only
    // the status is checked, not the times.
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{"--cruise", "1e-300"}, {"--lane", "1e-300"}, {"--cruise", "1e6", "--lane", "1e6"}, {"--jump", "86400", "--dock", "86400", "--lane-entry", "86400"}}) {
        std::vector<std::string> args = {"travel", "mx01_01_base", "mx02_01_base"};
        args.insert(args.end(), options.begin(), options.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << options[0] << ' ' << options[1] << ": " << r.err;
    }
}

// Options belong to their commands, take their values and say which values they take.
TEST(RouteCommands, OptionsAreCheckedPerCommand)
{
    // A word that starts with two dashes is not taken as the value of the option before it, so
    // "--from --to" lacks a value. The highest hold is 2^53 - 1, up to which a double holds every
    // whole number exactly, and the next number is already refused.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"list", "guns", "--hold", "5"}, "list takes no --hold"},
        {{"jumps", "--gates-only"}, "jumps takes no --gates-only"},
        {{"travel", "mx01_01_base", "mx02_01_base", "--top", "3"}, "travel takes no --top"},
        {{"routes", "--from", "--to", "mx01_01_base"}, "--from needs a value"},
        {{"routes", "--hold", "99999999999999999"}, "--hold takes a whole number from 0 to 9007199254740991"},
        {{"routes", "--hold", "9007199254740992"}, "--hold takes a whole number from 0 to 9007199254740991"},
        {{"routes", "--jump", "1e308"}, "--jump takes a delay from 0 to 86400 seconds"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // This hold does not fit in 32 bits, whose highest value is 4294967295. It must come out as a
    // cell of its own, with all its digits.
    const CliRun big = run({"routes", "--hold", "99999999999", "--commodity", "commodity_ore", "--top", "1"});
    ASSERT_EQ(big.status, 0) << big.err;
    EXPECT_NE(big.out.find("\t99999999999\t"), std::string::npos) << big.out;
    EXPECT_EQ(run({"travel", "mx01_01_base", "mx02_01_base", "--gates-only", "--include-locked", "--jump", "5"}).status, 0);
}
