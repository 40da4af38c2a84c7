/*
 * Exercises the store's life cycle: filling, clearing, refilling, and making the fleet on demand.
 * clear() empties lists and maps but keeps the memory, so records from a second fill can have the
 * addresses of the first. Anything that outlives a clear must therefore be a copy, or an address
 * used only for comparison.
 */
#include "model/game_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Fills the store the way the grammars do: records appended, named in the arena, entered in maps.
void fill(CGameData& d)
{
    // The names run from gun_0 to gun_299 while positions start at 1, so gun_299 is at position
    // 300.
    for (int i = 0; i < 300; ++i) {
        GunRec* gun = d.guns.append();
        gun->kind = KIND_GUN;
        gun->nickname = d.arena.copy("gun_" + std::to_string(i));
        gun->damage_per_fire = static_cast<float>(i);
        d.goods.set(gun->nickname, gun);
    }
    FactionRec* faction = d.factions.append();
    faction->key = d.factions.count();
    faction->nickname = d.arena.copy("mx_guard");
    d.factionMap.set(faction->nickname, faction);
    d.factionReps.appendTo(faction->reps)->rep = 0.5f;
    BaseRec* base = d.bases.append();
    base->key = d.bases.count();
    // The head is dropped on return; the market map keeps the pooled entry reachable.
    CChunkList<MarketGoodRec> entries;
    MarketGoodRec* good = d.marketGoods.appendTo(entries);
    d.marketOf(*base).set(d.guns.first(), good);
}

// Copies the names out of the arena, whose memory the second fill writes over.
std::vector<std::string> gunNames(const CGameData& d)
{
    std::vector<std::string> out;
    for (const GunRec& g : d.guns)
        out.emplace_back(g.nickname);
    return out;
}

TEST(GameData, ClearedAndFilledTwiceGivesTheSameLists)
{
    CGameData d;
    fill(d);
    const auto first = gunNames(d);
    const GunRec* firstGun = d.guns.first();

    d.clear();
    EXPECT_EQ(d.guns.count(), 0u);
    EXPECT_EQ(d.factions.count(), 0u);
    EXPECT_EQ(d.goods.size(), 0u);
    EXPECT_EQ(d.factionMap.lookup("mx_guard"), nullptr);

    fill(d);
    EXPECT_EQ(gunNames(d), first);
    EXPECT_EQ(d.guns.first(), firstGun); // memory of the first load is reused
    // A list head left over from the first load would make this 2.
    EXPECT_EQ(d.factions.first()->reps.count(), 1u);
    EXPECT_EQ(*d.goods.lookup("gun_299"), d.guns.atPosition(300));
}

TEST(GameData, AppendAfterClearIsZeroed)
{
    CGameData d;
    ShipRec* ship = d.ships.append();
    ship->hold_size = 50;
    // Gives the ship a non-empty list, so the reused slot has a list head to reset as well as a
    // number.
    d.shipHardpoints.appendTo(ship->hardpoints);
    d.clear();
    ShipRec* again = d.ships.append();
    EXPECT_EQ(again, ship);
    EXPECT_EQ(again->hold_size, 0);
    EXPECT_TRUE(again->hardpoints.empty());
}

TEST(GameData, MarketMapsAreCreatedOncePerBase)
{
    CGameData d;
    BaseRec* base = d.bases.append();
    EXPECT_EQ(base->market, nullptr);
    CMarketMap& market = d.marketOf(*base);
    EXPECT_EQ(&d.marketOf(*base), &market);
    d.clear();
    BaseRec* again = d.bases.append();
    // The slot is reused, but the old market must not come with it; marketOf then has to supply an
    // empty map.
    EXPECT_EQ(again->market, nullptr);
    EXPECT_EQ(d.marketOf(*again).size(), 0u);
}

// Equal words share one address, so within a store they can be compared by pointer.
TEST(GameData, SharedWordsArePooledOnce)
{
    CGameData d;
    const char* a = d.sharedWord("fighter");
    EXPECT_EQ(d.sharedWord("fighter"), a);
    EXPECT_NE(d.sharedWord("freighter"), a);
}

// A start from the cache leaves the fleet to its first reader. Readers on several threads at once
// make it once and all see it whole; the counts are known before; a clear drops what is left.
TEST(GameData, ADeferredFleetIsMadeOnceForReadersOnManyThreads)
{
    CGameData d;
    std::atomic<int> made{0};
    // The function passed in does the work later; 2000 and 1 are the loadout and NPC ship counts
    // announced beforehand and must match what it makes.
    auto defer = [&] {
        d.deferFleet(
            [&made](CGameData& store) {
                ++made;
                for (int i = 0; i < 2000; ++i)
                    store.loadoutMap.set(store.arena.copy("loadout_" + std::to_string(i)), store.loadouts.append());
                store.npcShips.append();
            },
            2000, 1);
    };
    defer();
    EXPECT_EQ(d.loadoutCount(), 2000u);
    EXPECT_EQ(d.npcShipCount(), 1u);
    // loadoutCount() already answers 2000 from the announcement, while the list itself is still
    // empty.
    EXPECT_EQ(d.loadouts.count(), 0u);

    std::vector<std::thread> readers;
    std::atomic<int> whole{0};
    for (int t = 0; t < 8; ++t)
        readers.emplace_back([&] {
            // Each reader must find the fleet complete when this returns, whether it made the
            // fleet or waited for another thread. The last loadout entered, loadout_1999, serves
            // as proof.
            d.ensureFleet();
            if (d.loadouts.count() == 2000 && d.loadoutMap.get("loadout_1999"))
                ++whole;
        });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(whole, 8);
    d.ensureFleet();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(d.loadoutCount(), 2000u);

    // Deferred again but never read: clear() must drop the pending function and its announced
    // counts, so made stays 1.
    defer();
    d.clear();
    d.ensureFleet();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(d.loadoutCount(), 0u);
}

} // namespace
