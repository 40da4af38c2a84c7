/*
 * Turns each file under the expected directory into a command line, runs it on the sample install
 * and compares the output byte for byte. Both tests take their cases from the same directory walk,
 * so a new file is a new case with no change to the code. The first test would pass with nothing
 * to run if the directory were empty; the second guards against that by requiring certain lists to
 * be present.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// zedrin-cli's output on the sample install against the expected outputs kept beside this test.
// A case's file is its command line (expected/list/base-goods/mx01_01_base.tsv is
// `list base-goods mx01_01_base`); scripts/update-expected.sh rewrites the files on purpose.

namespace {

namespace fs = std::filesystem;

struct Case {
    std::vector<std::string> args;
    fs::path file;
};

// Directory iteration comes in no set order, so the cases are sorted by path to make runs and
// their failures come in the same order.
std::vector<Case> expectedCases()
{
    std::vector<Case> cases;
    const fs::path root = ZEDRIN_EXPECTED_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        Case c{{}, entry.path()};
        // Only the last extension is dropped, then each component of the path becomes one
        // argument: list/ships.tsv gives `list` and `ships`.
        const fs::path command = fs::relative(entry.path(), root).replace_extension();
        for (const fs::path& part : command)
            c.args.push_back(part.string());
        cases.push_back(std::move(c));
    }
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.file < b.file; });
    return cases;
}

// For failure messages only: the arguments are joined without quoting, and the install and cache
// options are left out.
std::string commandLine(const std::vector<std::string>& args)
{
    std::string line = "zedrin-cli";
    for (const std::string& arg : args)
        line += " " + arg;
    return line;
}

// The first line where the two texts part, as a diff shows it.
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    std::size_t start = 0;
    int line = 1;
    while (true) {
        const std::size_t endExpected = expected.find('\n', start);
        const std::size_t endActual = actual.find('\n', start);
        const std::string a = expected.substr(start, endExpected == std::string::npos ? std::string::npos : endExpected - start);
        const std::string b = actual.substr(start, endActual == std::string::npos ? std::string::npos : endActual - start);
        if (a != b || endExpected != endActual)
            return "line " + std::to_string(line) + ":\n- " + a + "\n+ " + b;
        if (endExpected == std::string::npos)
            return "no difference";
        start = endExpected + 1;
        ++line;
    }
}

TEST(SampleExpectedOutput, EveryFileIsWhatZedrinCliPrints)
{
    for (const Case& c : expectedCases()) {
        // Without the cache each case reads the INI files, so no case depends on what an earlier
        // one stored.
        std::vector<std::string> args = {"--install", sampleInstall(), "--no-cache", "--quiet"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = runCli(args);
        const std::string expected = readFile(c.file.string());
        EXPECT_EQ(run.status, 0) << commandLine(c.args) << '\n'
                                 << run.err;
        EXPECT_EQ(run.err, "") << commandLine(c.args);
        // Comparing inside EXPECT_TRUE keeps gtest from printing both whole texts; the first
        // differing line is worked out only on failure.
        EXPECT_TRUE(run.out == expected) << commandLine(c.args) << " differs from " << c.file.string() << " at "
                                         << firstDifference(expected, run.out);
    }
}

// The files hold every master list, a linked list of each kind and infocards of several lists.
TEST(SampleExpectedOutput, CoverEveryMasterListAndEachLinkedList)
{
    // The sets hold the second argument, so several files for base-goods count as one list.
    std::set<std::string> lists, infocards;
    for (const Case& c : expectedCases()) {
        // Stops before `args[1]` is read from a file that lies directly in the root.
        ASSERT_GE(c.args.size(), 2u) << c.file;
        (c.args[0] == "list" ? lists : infocards).insert(c.args[1]);
        EXPECT_EQ(c.file.extension(), c.args[0] == "list" ? ".tsv" : ".html") << c.file;
    }
    for (const char* name : {"bases", "factions", "commodities", "guns", "missiles", "mines", "shields", "thrusters",
                             "ships", "base-goods", "related-bases", "faction-reps", "rep-hacks", "gun-modifiers",
                             "ship-details"})
        EXPECT_TRUE(lists.count(name)) << name;
    EXPECT_GE(infocards.size(), 5u);
}

} // namespace
