/*
 * Feeds [Good] text to CGoodLexer and checks what it leaves in a CGameData store. Items are added
 * to the store before the text is read, since a section finds its item by nickname while it is
 * lexed. Hulls and packages are instead created by the reading itself and linked to each other and
 * to the ship. The tests then compare the store's records with the pointers they kept from the
 * setup.
 */
#include "grammars/good_lexer.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

class GoodGrammar : public testing::Test {
protected:
    // The lexer lives just for this call. What it read is checked through the store, which
    // outlives it.
    void read(std::string_view text)
    {
        CGoodLexer lexer(store);
        lexFiles(lexer, {text});
    }

    CGameData store;
};

TEST_F(GoodGrammar, TradeDataGoesToTheNamedItem)
{
    CommodityRec* ore = addItem(store, store.commodities, KIND_COMMODITY, "commodity_ore");
    GunRec* gun = addItem(store, store.guns, KIND_GUN, "gun");
    // Nonzero values set before the read, so that a commodity factor written over these fields
    // would show.
    gun->gun_class = 3;
    gun->type = 1;
    read("[Good]\nnickname = Commodity_Ore\nequipment = commodity_ore\ncategory = commodity\n"
         "price = 24.5\xa0; credits\nids_name = 5\nids_info = 6\nhit_pts = 70\njump_dist = 2\nlootable = TRUE\n"
         "good_sell_price = 1.2\nbad_buy_price = 0.5\ngood_buy_price = 0.8\n"
         "  [Good]\n  nickname = gun\n  price = 1.5e3\n  good_sell_price = 9\n  good_buy_price = 9\n  lootable = yes\n"
         "[Good]\nnickname = armor\nprice = 777\nids_name = 99\nlootable = true\n");

    EXPECT_FLOAT_EQ(ore->price, 24.5f);
    EXPECT_EQ(ore->ids_name, 5u);
    EXPECT_EQ(ore->ids_info, 6u);
    EXPECT_EQ(ore->hit_pts, 70);
    EXPECT_EQ(ore->jump_dist, 2);
    // TRUE counts in any case, while the gun's "yes" further down leaves the flag at 0.
    EXPECT_EQ(ore->lootable, 1u);
    EXPECT_FLOAT_EQ(ore->good_sell_price, 1.2f);
    EXPECT_FLOAT_EQ(ore->good_buy_price, 0.8f);

    EXPECT_FLOAT_EQ(gun->price, 1500.0f); // decimals take their exponent
    EXPECT_EQ(gun->lootable, 0u);
    // The commodity factors are not for guns: the gun's own fields keep their values.
    EXPECT_EQ(gun->gun_class, 3);
    EXPECT_EQ(gun->type, 1u);
    // An unknown good changes nothing, not even the item read before it.
    EXPECT_EQ(gun->ids_name, 0u);
    EXPECT_FLOAT_EQ(gun->price, 1500.0f);
    EXPECT_EQ(store.commodities.count(), 1u);
}

TEST_F(GoodGrammar, NegativePriceIsNotRead)
{
    GunRec* gun = addItem(store, store.guns, KIND_GUN, "gun");
    // A starting price of 10 tells a skipped line from one read as -5, 5 or 0.
    gun->price = 10;
    read("[Good]\nnickname = gun\nprice = -5\n");
    EXPECT_EQ(gun->price, 10.0f);
}

TEST_F(GoodGrammar, PackageTakesItsHullsPriceAndItsShipPointsBack)
{
    ShipRec* ship = addItem(store, store.ships, KIND_SHIP, "mx_sparrow");
    // The hull section comes first because the package looks it up by nickname. The package has no
    // price line, so its 100 can come only from the hull.
    read("[Good]\nnickname = mx_sparrow_hull\ncategory = ShipHull\nship = MX_Sparrow\nprice = 100\nids_name = 41\n"
         "[Good]\nnickname = mx_sparrow_package\ncategory = ship\nhull = mx_sparrow_hull\n");

    ASSERT_EQ(store.shipHulls.count(), 1u);
    ShipHullRec* hull = store.shipHulls.first();
    EXPECT_EQ(hull->kind, uint32_t(KIND_SHIP_HULL));
    EXPECT_STREQ(hull->nickname, "mx_sparrow_hull");
    EXPECT_EQ(hull->ship, ship);
    EXPECT_EQ(hull->ids_name, 41u);
    EXPECT_EQ(*store.shipHullMap.lookup("mx_sparrow_hull"), hull);

    ASSERT_EQ(store.shipPackages.count(), 1u);
    ShipPackageRec* package = store.shipPackages.first();
    EXPECT_EQ(package->kind, uint32_t(KIND_SHIP_PACKAGE));
    EXPECT_STREQ(package->nickname, "mx_sparrow_package");
    EXPECT_EQ(package->hull, hull);
    EXPECT_FLOAT_EQ(package->price, 100.0f);
    EXPECT_EQ(ship->package, package);
    // A package is filed twice, among the goods and in its own map, and both must give the same
    // record.
    EXPECT_EQ(*store.goods.lookup("mx_sparrow_package"), package);
    EXPECT_EQ(*store.shipPackageMap.lookup("mx_sparrow_package"), package);
}

TEST_F(GoodGrammar, PackageNamingItsShipGetsAHullOfItsOwn)
{
    ShipRec* ship = addItem(store, store.ships, KIND_SHIP, "mx_heron");
    addItem(store, store.guns, KIND_GUN, "gun");
    // Here hull names a ship directly, so a hull record is made under the ship's nickname. The two
    // bad names still produce packages, just without a hull.
    read("[Good]\nnickname = heron_package\ncategory = ship\nhull = mx_heron\n"
         "[Good]\nnickname = odd_package\ncategory = ship\nhull = gun\n" // not a ship: no hull
         "[Good]\nnickname = lost_package\ncategory = ship\nhull = nothing\n");

    ASSERT_EQ(store.shipHulls.count(), 1u);
    ShipHullRec* hull = store.shipHulls.first();
    EXPECT_STREQ(hull->nickname, "mx_heron");
    EXPECT_EQ(hull->ship, ship);
    EXPECT_EQ(store.shipPackages.first()->hull, hull);
    EXPECT_EQ(ship->package, store.shipPackages.first());
    // Positions count from 1: heron_package is 1, odd_package 2 and lost_package 3.
    EXPECT_EQ(store.shipPackages.atPosition(2)->hull, nullptr);
    EXPECT_EQ(store.shipPackages.atPosition(3)->hull, nullptr);
}

TEST_F(GoodGrammar, AddonsKeepEveryItemAndTheLastPowerAndEngine)
{
    addItem(store, store.engines, KIND_ENGINE, "engine");
    PowerRec* power1 = addItem(store, store.powers, KIND_POWER, "power1");
    PowerRec* power2 = addItem(store, store.powers, KIND_POWER, "power2");
    GunRec* gun = addItem(store, store.guns, KIND_GUN, "gun");
    read("[Good]\nnickname = p\ncategory = ship\n"
         "addon = gun, HpWeapon01, 1\naddon = Power1, internal, 1\naddon = nothing, internal, 1\n"
         "addon = engine, internal, 1\naddon = gun, HpWeapon02, 1\naddon = power2, internal, 1\n");

    ShipPackageRec* package = store.shipPackages.first();
    // Six addon lines, one of them unknown, leave five entries. The gun is listed twice and stays
    // twice.
    ASSERT_EQ(package->addons.count(), 5u);
    EXPECT_EQ(*package->addons.atPosition(1), gun);
    EXPECT_EQ(*package->addons.atPosition(2), power1);
    EXPECT_EQ(*package->addons.atPosition(5), power2);
    // power1 was set first and then replaced by the later power2.
    EXPECT_EQ(package->power, power2);
    EXPECT_EQ(package->engine, store.engines.first());
    // With no hull and no price line there is nothing to take a price from.
    EXPECT_EQ(package->price, 0.0f);
}

TEST_F(GoodGrammar, OtherCategoryLeavesHullKeys)
{
    ShipRec* ship = addItem(store, store.ships, KIND_SHIP, "s");
    // The second section's ship, price and hull keys must not reach hull h, the last one made
    // before it: its price stays 50, not 7.
    read("[Good]\nnickname = h\ncategory = shiphull\nprice = 50\n"
         "[Good]\nnickname = x\ncategory = equipment\nship = s\nprice = 7\nhull = h\n");
    EXPECT_EQ(store.shipHulls.first()->ship, nullptr);
    EXPECT_FLOAT_EQ(store.shipHulls.first()->price, 50.0f);
    EXPECT_EQ(ship->package, nullptr);
}

} // namespace
