#include "support/test_support.h"

#include <gtest/gtest.h>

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
        names.push_back(line.substr(0, line.find('\t')));
        start = nl + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "shield_types", "weapon_types", "commodities", "explosions", "motors", "munitions",
                         "mines", "guns", "mine_droppers", "shields", "thrusters", "hardpoint_types",
                         "hardpoints", "ships", "ship_hulls", "powers", "engines", "ship_packages",
                         "factions", "systems", "bases"}));
    EXPECT_EQ(run.err.find("status: "), std::string::npos);
}

TEST(Cli, WrongInstallFolderFailsWithTheLoadersMessages)
{
    const CliRun run = runCli({"--install", "/nonexistent", "--no-cache", "load"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("status: Loading /nonexistent/Exe/freelancer.ini\n"), std::string::npos);
    EXPECT_NE(run.err.find("Zedrin: Failed to open /nonexistent/Exe/freelancer.ini\n"
                           "Zedrin: This does not seem to be the correct Freelancer install directory\n/nonexistent\n"),
              std::string::npos)
        << run.err;
}

TEST(Cli, UsageErrorsExitWithTwo)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"--format", "xml", "load"}, {"--sort", "x", "load"}, {"--install"}, {"frobnicate"}, {"--bogus", "load"}}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(run.err.find("usage: zedrin-cli"), std::string::npos);
    }
}

} // namespace
