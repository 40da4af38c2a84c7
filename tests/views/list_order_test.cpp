/*
 * Pins down the order of rows in the lists: how names compare, what header clicks do, what happens
 * to equal rows, and how close two numbers must be to count as equal. Each test creates records in
 * a known load order, sets or clicks a sort column and reads a column back. Ties fall back to load
 * order, and several checks use that to tell "equal" from "smaller". The last test covers rows
 * that are hidden for having no name.
 */
#include "support/list_store.h"

#include "views/base_list.h"
#include "views/commodity_list.h"
#include "views/goods_list.h"
#include "views/rel_bases_list.h"
#include "views/ship_list.h"
#include "views/thruster_list.h"

namespace {

using Names = std::vector<std::string>;

class ListOrder : public ListStore {};

// The comparison is by byte value and not by alphabet: "Z" is 0x5A, "[" is 0x5B and "a" is 0x61. A
// comparison that ignored case would put apple before Zulu.
TEST_F(ListOrder, BracketedNicknamesSortBetweenUpperAndLowerCaseNames)
{
    base("b1", "apple");
    base("b2", "Zulu");
    base("mid");
    base("b3", "Alpha");
    CFLBaseLst list(d, names);
    ASSERT_TRUE(list.Init());
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(column(list, CFLBaseLst::Name), (Names{"Alpha", "Zulu", "[mid]", "apple"}));
}

TEST_F(ListOrder, HeaderClicksToggleTheSameColumnAndStartAnotherAscending)
{
    base("b_c", "C");
    base("b_a", "A");
    base("b_b", "B");
    // The ids order the bases as B, C, A, which is neither the name order nor its reverse. A click
    // that failed to change the sort column would therefore show.
    d.bases.atPosition(1)->ids_info = 20;
    d.bases.atPosition(2)->ids_info = 30;
    d.bases.atPosition(3)->ids_info = 10;
    CFLBaseLst list(d, names);
    list.Init();
    list.Load();
    EXPECT_EQ(column(list, CFLBaseLst::Name), (Names{"A", "B", "C"}));

    list.OnColumnClick(CFLBaseLst::Name);
    EXPECT_FALSE(list.sortAscending());
    EXPECT_EQ(column(list, CFLBaseLst::Name), (Names{"C", "B", "A"}));

    list.OnColumnClick(CFLBaseLst::InfoId);
    EXPECT_EQ(list.sortColumn(), 6);
    EXPECT_TRUE(list.sortAscending());
    EXPECT_EQ(column(list, CFLBaseLst::InfoId), (Names{"10", "20", "30"}));

    list.OnColumnClick(CFLBaseLst::InfoId);
    EXPECT_FALSE(list.sortAscending());
    EXPECT_EQ(column(list, CFLBaseLst::InfoId), (Names{"30", "20", "10"}));

    // A reload keeps the order the user chose.
    list.Load();
    EXPECT_EQ(column(list, CFLBaseLst::InfoId), (Names{"30", "20", "10"}));

    // The name column was descending when it was last used, but its direction is not remembered:
    // coming back from another column starts it ascending again.
    list.OnColumnClick(CFLBaseLst::Name);
    EXPECT_TRUE(list.sortAscending());
    EXPECT_EQ(column(list, CFLBaseLst::Name), (Names{"A", "B", "C"}));
}

TEST_F(ListOrder, EqualRowsKeepLoadOrderInBothDirections)
{
    // Enough rows for an unstable sort to show.
    Names ones, twos;
    for (int i = 0; i < 60; ++i) {
        const std::string nick = "s" + std::to_string(100 + i);
        ShipRec* s = good(d.ships, KIND_SHIP, nick);
        // Every third ship gets class 1, which gives 20 ships of class 1 mixed in among 40 of
        // class 2.
        s->ship_class = i % 3 == 0 ? 1 : 2;
        (s->ship_class == 1 ? ones : twos).push_back(nick);
    }
    CFLShipLst list(d, names);
    list.Init();
    list.setSortOrder(CFLShipLst::Class, true);
    list.Load();
    Names ascending = ones;
    ascending.insert(ascending.end(), twos.begin(), twos.end());
    EXPECT_EQ(column(list, CFLShipLst::Nickname), ascending);
    list.OnColumnClick(CFLShipLst::Class);
    // Descending order swaps the two groups but not the ships inside them, so it starts with s101.
    // Simply reading the ascending result backwards would start with s159 and fail here.
    Names descending = twos;
    descending.insert(descending.end(), ones.begin(), ones.end());
    EXPECT_EQ(column(list, CFLShipLst::Nickname), descending);
}

// Float columns compare (a - b) x scale truncated: values closer than 1/scale are equal, and
// equal rows stay in load order.
TEST_F(ListOrder, FloatColumnsCompareAtTheirScale)
{
    // Each lambda loads two rows and tells whether ascending order puts the second first.
    const auto commodities = [&](float first, float second) {
        // Clearing the store restarts the count, so the two rows are named c0 and c1 on every
        // call. The list is created after the records and is gone before the next call clears
        // them.
        d.clear();
        for (float price : {first, second}) {
            CommodityRec* r = good(d.commodities, KIND_COMMODITY, "c" + std::to_string(d.commodities.count()));
            r->price = 1;
            r->good_sell_price = 1;
            r->best_buy_factor = price;
        }
        CFLCommodityLst list(d, names);
        list.Init();
        list.setSortOrder(CFLCommodityLst::BestBuyPrice, true);
        list.Load();
        // Rows that compare equal stay as c0, c1, so the result is true only if the second value
        // counts as truly smaller.
        return column(list, CFLCommodityLst::Nickname) == Names{"c1", "c0"};
    };
    // "Best Buy Price", scale 100.
    EXPECT_FALSE(commodities(10.004f, 10.0f));
    // The difference 0.02 x 100 gives 2, so the rows differ. Above, 0.004 x 100 gives 0.4, which
    // is cut to 0 and counts as equal.
    EXPECT_TRUE(commodities(10.02f, 10.0f));

    const auto ships = [&](float first, float second) {
        d.clear();
        for (float speed : {first, second})
            good(d.ships, KIND_SHIP, "s" + std::to_string(d.ships.count()))->max_angular_speed = speed;
        CFLShipLst list(d, names);
        list.Init();
        list.setSortOrder(CFLShipLst::MaxAngularSpeed, true);
        list.Load();
        return column(list, CFLShipLst::Nickname) == Names{"s1", "s0"};
    };
    // "Max Angular Speed (rad/s)", scale 10000.
    EXPECT_TRUE(ships(0.5001f, 0.5f));
    // 0.00004 x 10000 is about 0.4 and is cut to 0, while the 0.0001 above reaches a whole step.
    EXPECT_FALSE(ships(0.50004f, 0.5f));

    const auto thrusters = [&](float first, float second) {
        d.clear();
        for (float usage : {first, second})
            good(d.thrusters, KIND_THRUSTER, "t" + std::to_string(d.thrusters.count()))->power_usage = usage;
        CFLThrusterLst list(d, names);
        list.Init();
        list.setSortOrder(CFLThrusterLst::PowerUsage, true);
        list.Load();
        return column(list, CFLThrusterLst::Nickname) == Names{"t1", "t0"};
    };
    // "Power Usage", scale 1.
    EXPECT_FALSE(thrusters(10.9f, 10.0f));
    // A full unit is needed here: 10.9 - 10.0 is cut to 0, and 11.0 - 10.0 gives 1.
    EXPECT_TRUE(thrusters(11.0f, 10.0f));
}

TEST_F(ListOrder, LevelSortsByWholeLevelsInBaseGoodsAndHundredthsInRelatedBases)
{
    BaseRec* b = base("b");
    BaseRec* b2 = base("b2");
    CommodityRec* high = good(d.commodities, KIND_COMMODITY, "high");
    CommodityRec* low = good(d.commodities, KIND_COMMODITY, "low");
    sell(b, high)->level_req = 2.9f;
    sell(b, low)->level_req = 2.2f;

    CFLGoodsLst goods(d, names);
    goods.Init();
    goods.setSortOrder(CFLGoodsLst::LevelRequired, true);
    goods.LoadBase(b);
    // Read while the sort is ascending. If 2.9 and 2.2 counted as different, the click below would
    // reverse the two rows. Their difference of 0.7 is cut to 0, so they stay put.
    const Names loadOrder = column(goods, CFLGoodsLst::Nickname);
    goods.OnColumnClick(CFLGoodsLst::LevelRequired); // descending: still equal, so still in load order
    EXPECT_EQ(column(goods, CFLGoodsLst::Nickname), loadOrder);

    sell(b2, high)->level_req = 2.2f;
    CFLRelBasesLst related(d, names);
    related.Init();
    related.setSortOrder(CFLRelBasesLst::LevelRequired, true);
    related.LoadBase(high);
    // At hundredths the same 0.7 becomes about 70, so b2 with 2.2 comes before b with 2.9,
    // although b was created first.
    EXPECT_EQ(column(related, CFLRelBasesLst::BaseNickname), (Names{"b2", "b"}));
}

TEST_F(ListOrder, HiddenBlankRowsComeBackWhenShown)
{
    base("named", "Named Base");
    base("blank");
    CFLBaseLst list(d, names);
    list.Init();
    {
        // The setting holds only inside this block. Leaving it does not bring rows back by itself,
        // which is why the list is loaded again below. A base counts as blank when it has no name,
        // even though its cell would show the nickname in brackets.
        const CFLListCtrl::ShowBlankScope hidden(false);
        list.Load();
        EXPECT_EQ(column(list, CFLBaseLst::Name), (Names{"Named Base"}));
    }
    list.Load();
    EXPECT_EQ(column(list, CFLBaseLst::Name), (Names{"Named Base", "[blank]"}));
}

} // namespace
