// The routes of the sample install, whose market and travel are small enough to check by hand.
#include "loading/tools.h"
#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "routes/travel_reader.h"
#include "support/test_support.h"
#include "views/route_list.h"
#include "views/trade_routes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class SampleRoutes : public testing::Test {
protected:
    void SetUp() override
    {
        CTools tools(store);
        ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
        data = std::make_shared<const TravelData>(readTravelData(sampleInstall(), nullptr));
    }
    std::vector<TradeRoute> routes(const RouteFilter& filter, const TravelSettings& settings = {})
    {
        plan = std::make_unique<TravelPlan>(data, settings, store);
        return tradeRoutes(store, *plan, filter);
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
