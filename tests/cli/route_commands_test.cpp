// jumps, travel and routes on the sample install.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

CliRun run(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--install", sampleInstall(), "--no-cache", "--quiet"});
    return runCli(args);
}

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
    EXPECT_EQ(jumps.out, "System\tObject\tTo System\tTo Object\tKind\tLocked\n"
                         "MX01\tMX01_to_MX02\tmx02\tMX02_to_MX01\tgate\tyes\n"
                         "MX01\tMX01_to_MX02_hole\tmx02\tMX02_to_MX01_hole\thole\tno\n"
                         "mx02\tMX02_to_MX01\tMX01\tMX01_to_MX02\tgate\tno\n"
                         "mx02\tMX02_to_MX01_hole\tMX01\tMX01_to_MX02_hole\thole\tno\n")
        << "each end as its own file writes it";
}

TEST(RouteCommands, TravelLegsAndTheirTime)
{
    const CliRun tsv = run({"travel", "MX01_01_BASE", "mx02_01_base"});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    const auto rows = lines(tsv.out);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "Step\tSystem\tFrom\tTo\tHow\tDistance\tSeconds");
    EXPECT_EQ(rows[2], "2\tMX01\tMX01_Trade_Lane_Ring_1\tMX01_Trade_Lane_Ring_2\tlane\t10000\t5.26");
    EXPECT_EQ(rows[5], "5\tMX01\tMX01_to_MX02_hole\tMX02_to_MX01_hole\tjump\t0\t15.00");

    const CliRun json = run({"--format", "json", "travel", "mx01_01_base", "mx02_01_base", "--dock", "0"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"from\": \"mx01_01_base\", \"to\": \"mx02_01_base\", \"seconds\": 169.55, \"jumps\": 1, "
                             "\"legs\": [{\"step\": 1, ",
                             0),
              0u)
        << json.out;
}

TEST(RouteCommands, NoPathNoStopOrNoBaseExitsWithThree)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"travel", "mx01_01_base", "mx02_01_base", "--gates-only"}, "no path joins mx01_01_base and mx02_01_base"},
        {{"travel", "mx01_01_base", "mx09_01_base"}, "mx09_01_base names no base"},
        {{"routes", "--ship", "mx_nothing"}, "mx_nothing names no ship"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 3) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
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
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Commodity\tFrom Base\tFrom System\tTo Base\tTo System\tBuy\tSell\tProfit/Unit\tUnits/Hold\t"
                       "Profit/Hold\tTime\tJumps\tProfit/Minute\tCommodity Nickname\tFrom Nickname\tTo Nickname");

    const CliRun top = run({"routes", "--top", "2"});
    EXPECT_EQ(lines(top.out), std::vector<std::string>(rows.begin(), rows.begin() + 3));

    // The Heron's hold is 150: luxury (volume 2) fills it with 75.
    const CliRun ship = run({"--format", "csv", "routes", "--ship", "mx_heron", "--commodity", "Commodity_Luxury",
                             "--from", "mx01_02_base", "--to", "mx01_01_base"});
    ASSERT_EQ(ship.status, 0) << ship.err;
    const auto shipRows = lines(ship.out);
    ASSERT_EQ(shipRows.size(), 2u) << ship.out;
    EXPECT_NE(shipRows[1].find(",255.00,480.00,225.00,75,16875.00,1:00,0,"), std::string::npos) << shipRows[1];

    EXPECT_EQ(run({"--top", "2", "routes"}).out, top.out) << "the options may come before the command";

    const CliRun sorted = run({"--sort", "10", "routes"});
    EXPECT_EQ(lines(sorted.out).size(), rows.size());
    EXPECT_NE(sorted.out, all.out) << "--sort orders by Time instead";
}

TEST(RouteCommands, BadValuesAreUsageErrors)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"routes", "--hold", "-1"},
                                               {"routes", "--cruise", "0"},
                                               {"routes", "--dock", "x"},
                                               {"routes", "--hold", "5", "--ship", "mx_heron"},
                                               {"travel", "mx01_01_base"},
                                               {"jumps", "extra"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args[0] << ' ' << args[1];
    }
}
