/*
 * Loads the sample install once through CTools into a CGameData and checks the linked records by
 * name: factions, base owners, bribes and ship sales. The fixture's tests share that one store and
 * the recorded messages and only read them, so their order does not matter. The last test stands
 * apart: it runs the command line on the same install and parses the counts it prints.
 */
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// The factions, systems, bases, rep hacks and ship sales of the sample world.
class SampleWorld : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        store = new CGameData;
        CTools tools(*store);
        tools.setSink(&sink);
        tools.installDir = sampleInstall();
        ASSERT_TRUE(tools.loadIni());
        loaded = tools.loadGroups();
        // The call stands left of && so that each loader runs even after an earlier one failed;
        // the other way round, a failure would skip the rest.
        loaded = tools.loadBases() && loaded;
        loaded = tools.loadCommodities() && loaded;
        loaded = tools.loadMarkets() && loaded;
    }
    static void TearDownTestSuite() { delete store; }

    // Takes the first of the faction's rep hacks whose base is the same record, or -1 when none
    // matches. The faction must exist, as its pointer is used unchecked.
    static float chance(const char* factionName, const char* baseName)
    {
        for (RepHackRec* hack : faction(*store, factionName)->rep_hacks)
            if (hack->base == base(*store, baseName))
                return hack->probability;
        return -1;
    }

    static inline CGameData* store = nullptr;
    static inline RecordingSink sink;
    static inline bool loaded = false;
};

TEST_F(SampleWorld, LoadsWithoutMessages)
{
    EXPECT_TRUE(loaded);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(store->factions.count(), 4u);
    EXPECT_EQ(store->systems.count(), 2u);
    EXPECT_EQ(store->bases.count(), 4u);
    EXPECT_EQ(store->shipHulls.count(), 3u);
    EXPECT_EQ(store->shipPackages.count(), 3u);
}

TEST_F(SampleWorld, FactionsWithReputationsAndEmpathy)
{
    FactionRec* guard = faction(*store, "mx_guard");
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->key, 1u);
    EXPECT_EQ(guard->ids_name, 65575u);
    EXPECT_FLOAT_EQ(guard->object_destruction, -0.03f);
    EXPECT_EQ(faction(*store, "mx_pirates")->key, 3u); // first named in capitals on a rep line
    EXPECT_EQ(faction(*store, "mx_miners")->ids_name, 0u);
    ASSERT_EQ(guard->reps.count(), 4u);
    const FactionRepRec* pirates = guard->reps.atPosition(3);
    EXPECT_EQ(pirates->faction, faction(*store, "mx_pirates"));
    EXPECT_FLOAT_EQ(pirates->rep, -0.75f);
    EXPECT_FLOAT_EQ(pirates->empathy_rate, -0.5f);
}

TEST_F(SampleWorld, BaseOwners)
{
    struct Owner {
        const char* base;
        const char* reputation;
        const char* faction;
        uint32_t idsInfo;
    };
    // The third row names different factions for the two fields, so mixing them up would fail. In
    // the fourth, null means that no owning faction is expected.
    for (const Owner& o : {Owner{"mx01_01_base", "mx_guard", "mx_guard", 131106},
                           Owner{"mx01_02_base", "mx_traders", "mx_traders", 131108},
                           Owner{"mx02_01_base", "mx_pirates", "mx_traders", 131110},
                           Owner{"mx02_02_base", "mx_miners", nullptr, 131112}}) {
        BaseRec* b = base(*store, o.base);
        ASSERT_NE(b, nullptr) << o.base;
        EXPECT_EQ(b->reputation, faction(*store, o.reputation)) << o.base;
        EXPECT_EQ(b->faction, o.faction ? faction(*store, o.faction) : nullptr) << o.base;
        EXPECT_EQ(b->ids_info, o.idsInfo) << o.base;
    }
}

TEST_F(SampleWorld, BarBribes)
{
    EXPECT_FLOAT_EQ(chance("mx_pirates", "mx01_01_base"), 5.0f);
    EXPECT_FLOAT_EQ(chance("mx_miners", "mx01_01_base"), 5.0f);
    EXPECT_FLOAT_EQ(chance("mx_guard", "mx01_01_base"), 50.0f);
    EXPECT_FLOAT_EQ(chance("mx_traders", "mx02_01_base"), 100.0f);
    EXPECT_EQ(chance("mx_guard", "mx02_02_base"), -1.0f); // no bar room there
}

TEST_F(SampleWorld, ShipyardsSellPackages)
{
    ShipPackageRec* kestrel = *store->shipPackageMap.lookup("mx_kestrel_package");
    EXPECT_EQ(kestrel->hull, *store->shipHullMap.lookup("mx_kestrel_hull"));
    EXPECT_FLOAT_EQ(kestrel->hull->price, 34000.0f);
    EXPECT_FLOAT_EQ((*store->shipHullMap.lookup("mx_sparrow_hull"))->price, 12000.0f);
    // The market is keyed by the package record, not its name, and a null result means the package
    // is not sold there.
    MarketGoodRec** sold = base(*store, "mx01_01_base")->market->lookup(kestrel);
    ASSERT_NE(sold, nullptr);
    EXPECT_FLOAT_EQ((*sold)->level_req, 8.0f);
    EXPECT_FLOAT_EQ((*sold)->rep_req, 0.2f);
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share one suite name.
TEST(SampleWorldCli, LoadPrintsTheWorldsCounts)
{
    const CliRun run = runCli({"--install", sampleInstall(), "--no-cache", "--quiet", "load"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::map<std::string, unsigned> counts;
    std::istringstream lines(run.out);
    std::string name;
    unsigned count = 0;
    while (lines >> name >> count)
        counts[name] = count;
    // Checked before the loop below, because counts[collection] would insert a missing name with
    // 0.
    EXPECT_EQ(counts.size(), 23u);
    for (const char* collection : {"factions", "systems", "bases", "ship_hulls", "ship_packages", "loadouts", "npc_ships"})
        EXPECT_GT(counts[collection], 0u) << collection;
}

} // namespace
