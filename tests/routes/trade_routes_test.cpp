// The routes of the sample install, whose market and travel are small enough to check by hand.
#include "loading/tools.h"
#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "routes/travel_reader.h"
#include "support/test_support.h"
#include "views/route_list.h"
#include "views/trade_routes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

namespace {

class SampleRoutes : public testing::Test {
protected:
    void SetUp() override
    {
        CTools tools(store);
        ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
        data = std::make_shared<const TravelData>(readTravelData(sampleInstall(), nullptr));
    }
    std::vector<TradeRoute> routes(const RouteFilter& filter, const TravelSettings& settings = {},
                                   std::vector<const CommodityRec*>* tooMany = nullptr)
    {
        plan = std::make_unique<TravelPlan>(data, settings, store);
        return tradeRoutes(store, *plan, filter, nullptr, tooMany);
    }
    // The travel data with a change, for the routes worked out next.
    template <class Change> void changeData(Change change)
    {
        TravelData changed = *data;
        change(changed);
        data = std::make_shared<const TravelData>(std::move(changed));
    }
    bool anyRouteOf(const std::vector<TradeRoute>& found, std::string_view commodity)
    {
        return std::any_of(found.begin(), found.end(), [&](const TradeRoute& r) { return r.buy->good->nickname == commodity; });
    }

    CGameData store;
    std::shared_ptr<const TravelData> data;
    std::unique_ptr<TravelPlan> plan;
};

} // namespace

TEST_F(SampleRoutes, UnitsPerHoldFollowTheVolume)
{
    RouteFilter filter;
    filter.commodity = "commodity_luxury"; // volume 2
    for (const auto& [hold, units] : {std::pair{100, 50}, {101, 50}, {1, 0}, {0, 0}}) {
        filter.hold = hold;
        const auto found = routes(filter);
        ASSERT_FALSE(found.empty());
        for (const TradeRoute& route : found) {
            EXPECT_EQ(route.units, units) << "hold " << hold;
            EXPECT_DOUBLE_EQ(profitPerHold(route), units * (sellPrice(route) - buyPrice(route)));
        }
    }
}

// Counts past what 32 bits or a float hold stay exact, up to the most a double counts exactly;
// a commodity so small that more would fit is left out and named.
TEST_F(SampleRoutes, UnitsPerHoldAreExactForHugeHolds)
{
    RouteFilter filter;
    filter.commodity = "commodity_ore"; // volume 1
    for (const int64_t hold : {int64_t{16777217}, int64_t{2147483647}, int64_t{1500000000} * 3, kMostUnits}) {
        filter.hold = hold;
        const auto found = routes(filter);
        ASSERT_FALSE(found.empty());
        for (const TradeRoute& route : found) {
            EXPECT_EQ(route.units, hold);
            EXPECT_GT(profitPerHold(route), 0);
            EXPECT_GT(route.profitPerMinute, 0);
        }
    }
    changeData([](TravelData& d) {
        d.volumes["commodity_ore"] = 0.5f;
        d.volumes["commodity_water"] = 1e-30f;
    });
    filter.hold = 1500000000;
    const auto halves = routes(filter);
    ASSERT_FALSE(halves.empty());
    EXPECT_EQ(halves.front().units, 3000000000);
    std::vector<const CommodityRec*> tooMany;
    const auto all = routes({}, {}, &tooMany);
    EXPECT_FALSE(anyRouteOf(all, "commodity_water"));
    ASSERT_EQ(tooMany.size(), 1u);
    EXPECT_STREQ(tooMany[0]->nickname, "commodity_water");
    for (const TradeRoute& route : all)
        EXPECT_GT(route.profitPerMinute, 0);
}

// A price too large for a float reads as infinity; 0 and below are no price: no run is made of them.
TEST_F(SampleRoutes, PricesOfNoWorthMakeNoRun)
{
    EquipmentRec* ore = *store.goods.lookup("commodity_ore");
    ASSERT_TRUE(anyRouteOf(routes({}), "commodity_ore"));
    for (const float price : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0.0f, -40.0f}) {
        ore->price = price;
        const auto found = routes({});
        EXPECT_FALSE(anyRouteOf(found, "commodity_ore")) << price;
        for (const TradeRoute& route : found) {
            EXPECT_TRUE(std::isfinite(route.profitPerMinute));
            EXPECT_GT(buyPrice(route), 0);
        }
    }
}

// With no delays and every object at one point each run takes no time: it ranks by its profit
// over a second, not last at 0.
TEST_F(SampleRoutes, RunsOfNoTimeRankByTheirProfit)
{
    changeData([](TravelData& d) {
        for (StarSystem& system : d.systems)
            for (SpaceObject& object : system.objects)
                object.x = object.y = object.z = 0;
    });
    TravelSettings instant;
    instant.laneEntry = instant.jump = instant.dock = 0;
    const auto found = routes({}, instant);
    ASSERT_FALSE(found.empty());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].seconds, 0);
        EXPECT_DOUBLE_EQ(found[i].profitPerMinute, profitPerHold(found[i]) * 60 / kLeastRouteSeconds);
        if (i) {
            EXPECT_GE(profitPerHold(found[i - 1]), profitPerHold(found[i]));
        }
    }
}

TEST_F(SampleRoutes, OnlyProfitableReachableRunsBestPerMinuteFirst)
{
    const auto all = routes({});
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_GT(sellPrice(all[i]), buyPrice(all[i]));
        EXPECT_NE(all[i].buy->base, all[i].sell->base);
        if (i) {
            EXPECT_GE(all[i - 1].profitPerMinute, all[i].profitPerMinute);
        }
    }
    // The gate out of Meridian Prime is locked: without holes its bases reach no other system.
    TravelSettings gatesOnly;
    gatesOnly.gatesOnly = true;
    RouteFilter fromPrime;
    fromPrime.from = "mx01_01_base";
    for (const TradeRoute& route : routes(fromPrime, gatesOnly))
        EXPECT_EQ(route.sell->base->system, route.buy->base->system);
    EXPECT_LT(routes({}, gatesOnly).size(), all.size());
}

TEST_F(SampleRoutes, BaseTimesMatchTheSearchOverEveryNode)
{
    for (const bool gatesOnly : {false, true}) {
        TravelSettings settings;
        settings.gatesOnly = gatesOnly;
        const TravelPlan travel(data, settings, store);
        const CBaseTimes& times = *travel.times;
        ASSERT_EQ(times.stopCount(), 4u);
        CTravelGraph::Reach reach;
        for (uint32_t a = 0; a < times.stopCount(); ++a) {
            const uint32_t from = *dockPointOf(*travel.graph, *times.base(a));
            travel.graph->reach(from, reach);
            for (uint32_t b = 0; b < times.stopCount(); ++b) {
                const uint32_t to = *dockPointOf(*travel.graph, *times.base(b));
                ASSERT_EQ(std::isfinite(times.seconds(a, b)), std::isfinite(reach.seconds[to]));
                if (!std::isfinite(reach.seconds[to]))
                    continue;
                EXPECT_NEAR(times.seconds(a, b), reach.seconds[to] + settings.dock, 1e-3);
                EXPECT_EQ(times.jumps(a, b), reach.jumps[to]);
            }
        }
    }
}

// A broken mod puts objects 1e38 m apart: the time still reads as minutes and seconds.
TEST(RouteTimes, ShowMinutesAndSecondsOfAnySize)
{
    for (const auto& [seconds, text] : {std::pair{0.0, "0:00"}, {59.5, "1:00"}, {61.0, "1:01"}, {3599.4, "59:59"}})
        EXPECT_EQ(minutesText(seconds), text);
    for (const double seconds : {1e19, 1e36, 3.4e38}) {
        const std::string text = minutesText(seconds);
        const std::size_t colon = text.find(':');
        ASSERT_NE(colon, std::string::npos) << text;
        EXPECT_EQ(text.find_first_not_of("0123456789"), colon) << text;
        EXPECT_EQ(text.size(), colon + 3) << text;
        EXPECT_NEAR(std::stod(text.substr(0, colon)) * 60 + std::stod(text.substr(colon + 1)), seconds, seconds * 1e-12);
    }
}
