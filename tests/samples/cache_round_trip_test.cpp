#include "loading/cache_stamp.h"
#include "loading/tools.h"
#include "model/cache_file.h"
#include "model/fleet_cache.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
        {"list", "bases"},
        {"list", "factions"},
        {"list", "commodities"},
        {"list", "guns"},
        {"list", "missiles"},
        {"list", "mines"},
        {"list", "shields"},
        {"list", "thrusters"},
        {"list", "ships"},
        {"list", "base-goods", "mx01_01_base"},
        {"list", "base-goods", "mx02_01_base"},
        {"list", "related-bases", "commodity_ore"},
        {"list", "related-bases", "mx_sparrow"},
        {"list", "faction-reps", "mx_guard"},
        {"list", "rep-hacks", "mx_pirates"},
        {"list", "gun-modifiers", "mx_pulse_gun_01"},
        {"list", "ship-details", "mx_kestrel"},
        {"list", "loadouts"},
        {"list", "npc-ships"},
        {"list", "power"},
        {"list", "loadout-items", "mx_heron_loadout_miner"},
        {"list", "ship-package", "mx_kestrel"},
        {"infocard", "bases", "mx02_01_base"},
        {"infocard", "ships", "mx_heron"},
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
        ASSERT_EQ(cache::read(part, store, dlls), cache::ReadResult::Error) << cut;
    }

    Args fromCache = base;
    fromCache.insert(fromCache.end(), {"list", "ships"});
    // Without its stamp (a cache from before stamps), the reader itself refuses the cut.
    for (std::size_t cut : {std::size_t(3), std::size_t(100), bytes.size() / 2, bytes.size() - 1}) {
        dir.write("ZedrinData.bin", bytes.substr(0, cut));
        std::filesystem::remove(cache + ".stamp");
        const CliRun run = runCli(fromCache);
        EXPECT_EQ(run.status, 0) << cut;
        EXPECT_EQ(run.out, full.out) << cut;
        EXPECT_EQ(run.err, "Zedrin: Error reading data file\n" + cache + "\n") << cut;
        EXPECT_EQ(readFile(cache), bytes) << cut; // rewritten whole after the INI load
    }
}

// The cache format has no check of its own; its stamp's checksum stands in. Every single byte of
// the sample's cache flipped in turn, and one byte appended: no start from such a cache gives data
// with success; each one reads the INI files instead, and says why.
TEST(CacheRoundTrip, EveryFlippedByteOfTheCacheIsCaughtByItsStamp)
{
    TempDir dir;
    CGameData store;
    CTools tools(store);
    RecordingSink sink;
    tools.setSink(&sink);
    tools.cachePath = dir.str() + "/ZedrinData.bin";
    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
    const std::string bytes = readFile(tools.cachePath);
    const std::string refused = "The cache file does not match its stamp; reading the INI files.";

    // What Load does first: a cache start (Serialize(false)), which must refuse the bytes. The
    // byte is written over in place: truncating a file that holds data can wait for the disk.
    std::fstream cache(tools.cachePath, std::ios::in | std::ios::out | std::ios::binary);
    auto put = [&](std::size_t at, char byte) {
        cache.seekp(static_cast<std::streamoff>(at));
        cache.put(byte);
        cache.flush();
    };
    auto starts = [&] {
        sink = {};
        tools.Clear();
        const bool started = tools.Serialize(false);
        return started || std::find(sink.statuses.begin(), sink.statuses.end(), refused) == sink.statuses.end();
    };
    ASSERT_TRUE(starts());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        put(i, static_cast<char>(~bytes[i]));
        ASSERT_FALSE(starts()) << "byte " << i;
        put(i, bytes[i]);
    }
    cache.close();
    dir.write("ZedrinData.bin", bytes + '\0');
    EXPECT_FALSE(starts());

    // End to end, the whole program: the same lists as the INI load, exit 0.
    const Args args = {"--install", sampleInstall(), "--cache", tools.cachePath, "list", "guns"};
    Args reload = args;
    reload.insert(reload.begin(), "--reload");
    const CliRun fromIni = runCli(reload);
    ASSERT_EQ(fromIni.status, 0) << fromIni.err;
    for (const std::size_t i : {std::size_t(0), std::size_t(7), bytes.size() / 2, bytes.size() - 1}) {
        std::string flipped = bytes;
        flipped[i] = static_cast<char>(~flipped[i]);
        dir.write("ZedrinData.bin", flipped);
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 0) << i;
        EXPECT_EQ(run.out, fromIni.out) << i;
        EXPECT_NE(run.err.find("status: " + refused + "\n"), std::string::npos) << i << run.err;
    }
}

// The loadouts' file beside the cache: gone, cut short or left by another cache's write, the start
// reads the INI files and lists the same NPC ships.
TEST(CacheRoundTrip, AFleetFileThatIsNotTheCachesMakesTheStartReadTheIniFiles)
{
    TempDir dir;
    const std::string cache = dir.str() + "/ZedrinData.bin";
    const std::string fleet = cache + ".fleet";
    const Args base = {"--install", sampleInstall(), "--cache", cache};
    Args reload = base;
    reload.insert(reload.end(), {"--reload", "list", "npc-ships"});
    const CliRun full = runCli(reload);
    ASSERT_EQ(full.status, 0) << full.err;
    const std::string bytes = readFile(fleet);
    ASSERT_GT(bytes.size(), 100u);

    Args start = base;
    start.insert(start.end(), {"list", "npc-ships"});
    const std::string refused = "status: The cache has no loadouts of its own; reading the INI files.\n";
    std::string otherCache = bytes;
    otherCache[fleet_cache::kMagic.size() + 2] ^= 1; // the checksum of another cache
    // Files whose own checksum holds but whose records do not: the start's check refuses them,
    // before any list wants the fleet. (Sealed as the cache's write seals it.)
    const std::string body = bytes.substr(0, bytes.size() - 8);
    auto sealed = [](std::string text) {
        const uint64_t sum = checksum64(text);
        text.append(reinterpret_cast<const char*>(&sum), sizeof sum);
        return text;
    };
    std::string moreNames = body;
    ++moreNames[fleet_cache::kMagic.size() + 2 + 8]; // the table's count of names
    for (const std::string& written : {std::string(), bytes.substr(0, bytes.size() / 2), bytes.substr(0, bytes.size() - 1),
                                       bytes + "x", otherCache, sealed(body.substr(0, body.size() - 4)),
                                       sealed(body + "xxxx"), sealed(moreNames)}) {
        dir.write("ZedrinData.bin.fleet", written);
        const CliRun run = runCli(start);
        EXPECT_EQ(run.status, 0) << written.size();
        EXPECT_EQ(run.out, full.out) << written.size();
        EXPECT_NE(run.err.find(refused), std::string::npos) << run.err;
        EXPECT_EQ(readFile(fleet), bytes); // written again with the cache
    }
    std::filesystem::remove(fleet);
    const CliRun run = runCli(start);
    EXPECT_EQ(run.out, full.out);
    EXPECT_NE(run.err.find(refused), std::string::npos) << run.err;
    // And the start after that is from the cache again.
    const CliRun again = runCli(start);
    EXPECT_EQ(again.out, full.out);
    EXPECT_EQ(again.err.find("reading the INI files"), std::string::npos) << again.err;
}

// A start from the cache checks the fleet's file and makes none of its records: the first reader
// of the fleet makes them, the same as the INI files' load made them.
TEST(CacheRoundTrip, AStartFromTheCacheLeavesTheFleetToItsFirstReader)
{
    TempDir dir;
    CGameData store;
    CTools tools(store);
    tools.cachePath = dir.str() + "/ZedrinData.bin";
    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
    const uint32_t loadouts = store.loadouts.count();
    const uint32_t npcShips = store.npcShips.count();
    ASSERT_GT(loadouts, 0u);
    const std::string written = fleet_cache::write(store, 1);

    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), false));
    EXPECT_EQ(store.loadouts.count(), 0u);
    EXPECT_EQ(store.loadoutCount(), loadouts);
    EXPECT_EQ(store.npcShipCount(), npcShips);
    store.ensureFleet();
    EXPECT_EQ(store.loadouts.count(), loadouts);
    EXPECT_EQ(store.npcShips.count(), npcShips);
    EXPECT_EQ(fleet_cache::write(store, 1), written);
}

} // namespace
