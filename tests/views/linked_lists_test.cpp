/*
 * Covers the lists that are filled from a record chosen elsewhere: the goods of a base, the bases
 * that trade a good, the reputations and rep hacks of a faction, and the shield modifiers of a
 * weapon type. Each test links records in the store `d`, passes one of them to the list's load
 * call and compares the resulting rows, which come out sorted whatever the order of creation. Two
 * of the tests share a trading base whose entries cover the rules for what a base sells and which
 * ship packages may be listed.
 */
#include "support/list_store.h"

#include "views/faction_rep_list.h"
#include "views/goods_list.h"
#include "views/gun_type_list.h"
#include "views/rel_bases_list.h"
#include "views/rep_hack_list.h"

namespace {

using Row = std::vector<std::string>;
using Names = std::vector<std::string>;

class LinkedLists : public ListStore {
protected:
    // A base that trades a commodity in stock, one it only buys, a gun, and four ship packages of
    // which only the first may be listed.
    BaseRec* tradingBase()
    {
        BaseRec* b = base("mx01_01_base", "Prime Station");
        CommodityRec* ore = good(d.commodities, KIND_COMMODITY, "commodity_ore", "Ore");
        ore->price = 20;
        // Shown price is the good's price times the entry's factor, here 20 x 1.25 = 25.00. The
        // level 2.6 is rounded to 3 in its own column, while the Params column keeps 2.60.
        MarketGoodRec* oreEntry = sell(b, ore, 1.25f);
        oreEntry->level_req = 2.6f;
        oreEntry->rep_req = 0.2f;
        oreEntry->stock_max = 150;
        CommodityRec* water = good(d.commodities, KIND_COMMODITY, "commodity_water", "Water");
        MarketGoodRec* waterEntry = sell(b, water);
        waterEntry->stock_min = 0;
        waterEntry->stock_max = 0;
        waterEntry->trade_flag = 1;
        GunRec* gun = good(d.guns, KIND_GUN, "mx_pulse_gun_01");
        // Both stock limits are 0, as for the water above, but the trade flag is left at 0 and the
        // row still reads "yes" under Base Sells. The flag makes the difference between the two.
        MarketGoodRec* gunEntry = sell(b, gun);
        gunEntry->stock_min = 0;
        gunEntry->stock_max = 0;

        ShipRec* sparrow = good(d.ships, KIND_SHIP, "mx_sparrow", "Sparrow");
        ShipPackageRec* sold = package(sparrow, "mx_sparrow_package");
        // The package has a name of its own, yet its row is titled "Sparrow", after the ship
        // reached through the hull. That is also why a package with no hull, or a hull with no
        // ship, cannot be listed.
        sold->ids_name = nameId("Sparrow Package");
        sold->price = 10000;
        sell(b, sold);
        ShipRec* heron = good(d.ships, KIND_SHIP, "mx_heron", "Heron");
        sell(b, package(heron, "mx_heron_package"))->trade_flag = 1; // bought only
        ShipPackageRec* hullless = package(good(d.ships, KIND_SHIP, "mx_ghost"), "mx_ghost_package");
        hullless->hull = nullptr;
        sell(b, hullless);
        ShipPackageRec* shipless = package(good(d.ships, KIND_SHIP, "mx_wreck"), "mx_wreck_package");
        shipless->hull->ship = nullptr;
        sell(b, shipless);
        return b;
    }
};

TEST_F(LinkedLists, BaseGoodsShowTypesPricesStockAndParams)
{
    BaseRec* b = tradingBase();
    CFLGoodsLst list(d, names);
    ASSERT_TRUE(list.Init());
    EXPECT_EQ(titles(list), (Names{"Good", "Type", "Price", "Base Sells", "Level Req'd", "Reputation Req'd",
                                   "Params", "Nickname"}));
    ASSERT_TRUE(list.LoadBase(b));
    // Names are compared byte by byte, and "[" comes after the capital letters, so the unnamed gun
    // follows Water. The heron, ghost and wreck packages are absent.
    EXPECT_EQ(cells(list),
              (std::vector<Row>{
                  {"Ore", "commodity", "25.00", "yes", "3", "0.20", "2.60 0.20 1.00 150.00 0.00 1.25", "commodity_ore"},
                  {"Sparrow", "ship", "10000.00", "yes", "0", "0.00", "0.00 0.00 1.00 1.00 0.00 1.00",
                   "mx_sparrow_package"},
                  {"Water", "commodity", "0.00", "no", "0", "0.00", "0.00 0.00 0.00 0.00 1.00 1.00", "commodity_water"},
                  {"[mx_pulse_gun_01]", "gun", "0.00", "yes", "0", "0.00", "0.00 0.00 0.00 0.00 0.00 1.00",
                   "mx_pulse_gun_01"}}));
}

TEST_F(LinkedLists, BaseGoodsOfABaseWithoutAMarketAreEmpty)
{
    BaseRec* b = tradingBase();
    CFLGoodsLst list(d, names);
    list.Init();
    list.LoadBase(b);
    // The list must hold rows before the second load, or the check for zero rows would pass even
    // if loading an empty base failed to clear the old ones.
    ASSERT_GT(list.rowCount(), 0u);
    EXPECT_TRUE(list.LoadBase(base("mx02_01_base")));
    EXPECT_EQ(list.rowCount(), 0u);
}

TEST_F(LinkedLists, RelatedBasesListEveryBaseThatTradesTheItem)
{
    FactionRec* guard = faction("mx_guard", "Guard");
    FactionRec* traders = faction("mx_traders", "Traders");
    BaseRec* prime = tradingBase();
    prime->system = system("mx01", "Meridian Prime");
    prime->reputation = guard;
    prime->faction = traders;
    BaseRec* drift = base("mx02_01_base", "Drift Depot");
    base("mx02_02_base", "No Market");
    // The map hands back goods of any kind, and the cast down is right because tradingBase()
    // stored a commodity under this nickname.
    const auto ore = static_cast<CommodityRec*>(*d.goods.lookup("commodity_ore"));
    MarketGoodRec* driftOre = sell(drift, ore, 0.5f);
    // With the stock minimum at 0 this base reads "no" although its trade flag is not set. Its
    // price is 20 x 0.5 = 10.00, and level 4.4 rounds down to 4.
    driftOre->stock_min = 0;
    driftOre->level_req = 4.4f;

    CFLRelBasesLst list(d, names);
    ASSERT_TRUE(list.Init());
    EXPECT_EQ(list.columnCount(), 9);
    ASSERT_TRUE(list.LoadBase(ore));
    EXPECT_EQ(cells(list), (std::vector<Row>{{"Drift Depot", "", "", "10.00", "no", "4", "0.00", "mx02_01_base",
                                              "commodity_ore"},
                                             {"Prime Station", "Guard - Traders*", "Meridian Prime", "25.00", "yes",
                                              "3", "0.20", "mx01_01_base", "commodity_ore"}}));

    // The package rule holds here too; a missing package lists nothing.
    list.LoadBase(*d.goods.lookup("mx_sparrow_package"));
    EXPECT_EQ(column(list, CFLRelBasesLst::Name), (Names{"Prime Station"}));
    list.LoadBase(*d.goods.lookup("mx_heron_package"));
    EXPECT_EQ(list.rowCount(), 0u);
    EXPECT_TRUE(list.LoadBase(nullptr));
    EXPECT_EQ(list.rowCount(), 0u);
}

TEST_F(LinkedLists, FactionReputationsAndRepHacks)
{
    FactionRec* guard = faction("mx_guard", "Guard");
    FactionRec* pirates = faction("mx_pirates");
    FactionRepRec* rep = d.factionReps.appendTo(guard->reps);
    rep->faction = pirates;
    rep->rep = -0.65f;
    // 0.125 is exact in binary and lies halfway between two printable values. It comes out as
    // 0.12, not 0.13.
    rep->empathy_rate = 0.125f;
    rep = d.factionReps.appendTo(guard->reps);
    rep->faction = guard;
    rep->rep = 1;

    CFLFactionRepLst reps(d, names);
    reps.Init();
    // The titles are split into two literals because a hex escape takes in every hex digit that
    // follows it. Written in one piece, the "1" would become part of the escape.
    EXPECT_EQ(titles(reps), (Names{"Faction", "Reputation [-1\xC3\xB7"
                                              "1]",
                                   "Empathy [-1\xC3\xB7"
                                   "1]",
                                   "Nickname"}));
    reps.LoadFaction(guard);
    EXPECT_EQ(cells(reps), (std::vector<Row>{{"Guard", "1.00", "0.00", "mx_guard"},
                                             {"[mx_pirates]", "-0.65", "0.12", "mx_pirates"}}));
    const CFLListCtrl::ShowBlankScope hidden(false);
    reps.LoadFaction(guard);
    EXPECT_EQ(column(reps, CFLFactionRepLst::Name), (Names{"Guard"}));

    CFLRepHackLst hacks(d, names);
    hacks.Init();
    hacks.LoadFaction(pirates);
    EXPECT_EQ(hacks.rowCount(), 0u);
    // The entries live in a list of their own, and the faction's rep_hacks holds only pointers to
    // them. The scope above still hides blank rows, but this base has a name and stays.
    CChunkList<RepHackRec> hackEntries;
    RepHackRec* hack = d.repHacks.appendTo(hackEntries);
    hack->base = base("mx02_02_base", "Smugglers' Den", nullptr, pirates, nullptr);
    hack->probability = 0.333f;
    *d.repHackRefs.appendTo(guard->rep_hacks) = hack;
    hacks.LoadFaction(guard);
    EXPECT_EQ(titles(hacks), (Names{"Base Selling Rep Hack", "Owner - Faction*", "System", "Probability %"}));
    EXPECT_EQ(cells(hacks), (std::vector<Row>{{"Smugglers' Den", "[mx_pirates]", "", "0.33"}}));
}

TEST_F(LinkedLists, GunModifierRowsReuseTheirSlotsOnEveryFill)
{
    ShieldTypeRec* light = d.shieldTypes.append();
    light->name = text("s_light");
    ShieldTypeRec* heavy = d.shieldTypes.append();
    heavy->name = text("s_heavy");
    WeaponTypeRec* pulse = d.weaponTypes.append();
    pulse->nickname = text("w_pulse");
    // The light shield appears twice on purpose: each modifier makes its own row, and rows with
    // the same shield type are not merged.
    for (auto [type, modifier] : {std::pair{light, 1.5f}, std::pair{heavy, 0.5f}, std::pair{light, 0.25f}}) {
        ShieldModRec* mod = d.shieldMods.appendTo(pulse->shield_mods);
        mod->shield_type = type;
        mod->modifier = modifier;
    }
    WeaponTypeRec* missile = d.weaponTypes.append();
    missile->nickname = text("w_missile");
    d.shieldMods.appendTo(missile->shield_mods)->modifier = 2;

    CFLGunTypeLst list(d, names);
    list.Init();
    list.setSortOrder(CFLGunTypeLst::Modifier, true);
    EXPECT_TRUE(list.Load());
    EXPECT_EQ(list.rowCount(), 0u);
    ASSERT_TRUE(list.Load(pulse));
    EXPECT_EQ(cells(list), (std::vector<Row>{{"w_pulse", "s_light", "0.25"},
                                             {"w_pulse", "s_heavy", "0.50"},
                                             {"w_pulse", "s_light", "1.50"}}));
    // Ascending order puts 1.50 last, so row 2 belongs to the modifier appended first. Only the
    // address is kept for comparison, since the next Load() writes another row's data into the
    // same slot. Code that holds on to rowData() across a load would see that other row.
    const void* firstSlot = list.rowData(2); // the pair made for the first modifier

    list.Load(missile);
    EXPECT_EQ(cells(list), (std::vector<Row>{{"w_missile", "", "2.00"}}));
    EXPECT_EQ(list.rowData(0), firstSlot);

    // No weapon type leaves the list as it was.
    EXPECT_TRUE(list.Load(nullptr));
    EXPECT_EQ(list.rowCount(), 1u);
}

} // namespace
