/*
 * Reads [BaseGood] text with CMarketLexer and checks the market entries it hangs on the bases.
 * SetUp first fills the store with two bases and two items, because a market line is kept only if
 * both its base and its good are known. A table of single lines covers how the numbers are parsed,
 * and the remaining tests cover how lines and files combine on one base.
 */
#include "grammars/market_lexer.h"
#include "grammars/universe_lexer.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

class MarketGrammar : public testing::Test {
protected:
    void SetUp() override
    {
        CUniverseLexer universe(store);
        lexFiles(universe, {"[Base]\nnickname = b1\n[Base]\nnickname = b2\n"});
        ore = addItem(store, store.commodities, KIND_COMMODITY, "commodity_ore");
        gun = addItem(store, store.guns, KIND_GUN, "gun");
    }

    // One lexer goes through the whole list of files, so a test can spread a base's goods over
    // several.
    void read(std::initializer_list<std::string_view> files)
    {
        CMarketLexer lexer(store);
        lexFiles(lexer, files);
    }

    // Gives null both for a base without a market and for a good its market lacks. The name must
    // be that of a base made in SetUp.
    MarketGoodRec* entry(std::string_view baseName, const EquipmentRec* good)
    {
        BaseRec* b = base(store, baseName);
        if (!b->market)
            return nullptr;
        MarketGoodRec** found = b->market->lookup(good);
        return found ? *found : nullptr;
    }

    CGameData store;
    CommodityRec* ore = nullptr;
    GunRec* gun = nullptr;
};

// With read false no entry is expected and values is not looked at.
struct MarketCase {
    const char* name;
    const char* line;
    bool read;
    float values[6];
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const MarketCase& c, std::ostream* os) { *os << c.name; }

class MarketLines : public MarketGrammar, public testing::WithParamInterface<MarketCase> {};

TEST_P(MarketLines, SixNumbersInOrder)
{
    const MarketCase& c = GetParam();
    read({std::string("[BaseGood]\nbase = b1\n") + c.line + "\n"});
    MarketGoodRec* e = entry("b1", ore);
    if (!c.read) {
        EXPECT_EQ(e, nullptr);
        return;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->good, ore);
    EXPECT_EQ(e->base, base(store, "b1"));
    // The order of values in MarketCase: the first number after the good goes to level_req, the
    // sixth to price_modifier.
    const float got[6] = {e->level_req, e->rep_req, e->stock_min, e->stock_max, e->trade_flag, e->price_modifier};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(got[i], c.values[i]) << "value " << i;
}

// Numbers are taken until one does not fit, and the rest stay 0: "1, 2 , 3" keeps 1 and 2 because
// a blank stands before the next comma. Without a first number there is no entry. An eighth value
// is passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarketLines,
    testing::Values(
        MarketCase{"SevenValues", "MarketGood = commodity_ore, 0, -1, 150, 500, 0, 1.3", true, {0, -1, 150, 500, 0, 1.3f}},
        MarketCase{"EightValues", "marketgood = Commodity_Ore, 4, -0.2, 10, 10, 1, 1.1, 1 ; note", true, {4, -0.2f, 10, 10, 1, 1.1f}},
        MarketCase{"FourNumbers", "MarketGood = commodity_ore, 3, -1, 150, 500", true, {3, -1, 150, 500, 0, 0}},
        MarketCase{"NoBlanks", "MARKETGOOD=commodity_ore,1,.5,2,3,0,2e1", true, {1, 0.5f, 2, 3, 0, 20}},
        MarketCase{"BlankBeforeAComma", "MarketGood = commodity_ore, 1, 2 , 3, 4, 0, 1", true, {1, 2, 0, 0, 0, 0}},
        MarketCase{"BlankBeforeFirstComma", "MarketGood = commodity_ore , 0, -1, 150, 500, 0, 1.3", false, {}},
        MarketCase{"NoNumbers", "MarketGood = commodity_ore,", false, {}}),
    [](const testing::TestParamInfo<MarketCase>& info) { return info.param.name; });

TEST_F(MarketGrammar, OneMapPerBaseAndTheLastLineOfAGoodWins)
{
    // The second ore line replaces 1.1 with 1.2, the unknown good adds nothing, and the second
    // file finds the same base as B1. That leaves two entries, ore and gun.
    read({"[BaseGood]\nbase = b1\nMarketGood = commodity_ore, 0, -1, 1, 1, 0, 1.1\n"
          "MarketGood = commodity_ore, 0, -1, 1, 1, 0, 1.2\n"
          "MarketGood = nothing, 0, -1, 1, 1, 0, 5\n",
          "[BaseGood]\nbase = B1\nMarketGood = gun, 0, -1, 1, 1, 0, 1, 1\n"});
    BaseRec* b1 = base(store, "b1");
    ASSERT_NE(b1->market, nullptr);
    EXPECT_EQ(b1->market->size(), 2u);
    EXPECT_FLOAT_EQ(entry("b1", ore)->price_modifier, 1.2f);
    EXPECT_NE(entry("b1", gun), nullptr);
    EXPECT_EQ(base(store, "b2")->market, nullptr);
}

TEST_F(MarketGrammar, LinesWithoutAKnownBaseAreIgnored)
{
    // Three ways to have no base: the base line comes after the good, the base is unknown, or the
    // section is another one. The map is not created for any of them.
    read({"[BaseGood]\nMarketGood = commodity_ore, 0, -1, 1, 1, 0, 1\nbase = b1\n"
          "[BaseGood]\nbase = b9\nMarketGood = gun, 0, -1, 1, 1, 0, 1\n"
          "[Other]\nMarketGood = gun, 0, -1, 1, 1, 0, 1\n"});
    EXPECT_EQ(base(store, "b1")->market, nullptr);
    EXPECT_EQ(base(store, "b2")->market, nullptr);
}

} // namespace
