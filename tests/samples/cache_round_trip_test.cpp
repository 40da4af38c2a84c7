#include "model/cache_file.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// What the lists show must not depend on where the store came from: every list printed after a
// start from the cache equals the same list after a load from the INI files, byte for byte.
TEST(CacheRoundTrip, EveryListIsTheSameFromTheCacheAsFromTheIniFiles)
{
    TempDir dir;
    const std::string cache = dir.str() + "/ZedrinData.bin";
    const Args install = {"--install", sampleInstall(), "--cache", cache, "--quiet"};
    auto run = [&](bool reload, const Args& command) {
        Args args = install;
        if (reload)
            args.push_back("--reload");
        args.insert(args.end(), command.begin(), command.end());
        return runCli(args);
    };

    const std::vector<Args> lists = {
        {"list", "bases"}, {"list", "factions"}, {"list", "commodities"}, {"list", "guns"},
        {"list", "missiles"}, {"list", "mines"}, {"list", "shields"}, {"list", "thrusters"},
        {"list", "ships"},
        {"list", "base-goods", "mx01_01_base"}, {"list", "base-goods", "mx02_01_base"},
        {"list", "related-bases", "commodity_ore"}, {"list", "related-bases", "mx_sparrow"},
        {"list", "faction-reps", "mx_guard"}, {"list", "rep-hacks", "mx_pirates"},
        {"list", "gun-modifiers", "mx_pulse_gun_01"}, {"list", "ship-details", "mx_kestrel"},
        {"infocard", "bases", "mx02_01_base"}, {"infocard", "ships", "mx_heron"},
    };
    for (const Args& list : lists) {
        const CliRun fromIni = run(true, list);
        ASSERT_TRUE(std::filesystem::exists(cache));
        const CliRun fromCache = run(false, list);
        ASSERT_EQ(fromIni.status, 0) << list.back() << fromIni.err;
        EXPECT_EQ(fromCache.status, 0) << list.back() << fromCache.err;
        EXPECT_GT(fromIni.out.size(), 0u);
        EXPECT_EQ(fromCache.out, fromIni.out) << list[0] << ' ' << list[1] << ' ' << list.back();
        EXPECT_EQ(fromCache.err, "") << list.back();
    }
}

// A cache cut at any point is rejected with the reader's message and the next start loads the
// INI files and gives the full lists again.
TEST(CacheRoundTrip, ATruncatedCacheFallsBackToTheIniFiles)
{
    TempDir dir;
    const std::string cache = dir.str() + "/ZedrinData.bin";
    const Args base = {"--install", sampleInstall(), "--cache", cache, "--quiet"};
    Args reload = base;
    reload.insert(reload.end(), {"--reload", "list", "ships"});
    const CliRun full = runCli(reload);
    ASSERT_EQ(full.status, 0) << full.err;
    const std::string bytes = readFile(cache);
    ASSERT_GT(bytes.size(), 100u);

    // Every cut point of the sample's cache is refused by the reader, without reading past the cut.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::string part = bytes.substr(0, cut);
        CGameData store;
        std::vector<ResourceDll> dlls;
        cache::PendingKeys pending;
        ASSERT_EQ(cache::read(part, store, dlls, pending), cache::ReadResult::Error) << cut;
    }

    Args fromCache = base;
    fromCache.insert(fromCache.end(), {"list", "ships"});
    for (std::size_t cut : {std::size_t(3), std::size_t(100), bytes.size() / 2, bytes.size() - 1}) {
        dir.write("ZedrinData.bin", bytes.substr(0, cut));
        const CliRun run = runCli(fromCache);
        EXPECT_EQ(run.status, 0) << cut;
        EXPECT_EQ(run.out, full.out) << cut;
        EXPECT_EQ(run.err, "Zedrin: Error reading data file\n" + cache + "\n") << cut;
        EXPECT_EQ(readFile(cache), bytes) << cut; // rewritten whole after the INI load
    }
}

} // namespace
