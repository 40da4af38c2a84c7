/*
 * Finds the profitable runs of commodities between bases and ranks them by profit per minute.
 * tradeRoutes gathers the market offers by commodity, pairs each selling base with the better
 * paying ones, takes times and jumps from the travel plan and sorts the result. Routes and price
 * functions read the store's own market entries through pointers, so a route is usable only while
 * those records stay in place.
 */
#include "views/trade_routes.h"

#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "views/list_texts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace {

// wanted must already be lowercase, since only the nickname is lowered here. A null nickname
// matches only an empty wanted.
bool named(const char* nickname, const std::string& wanted)
{
    return wanted.empty() || (nickname && lowerText(nickname) == wanted);
}

// Unsigned order of the key is the best-first order of the values.
uint64_t bestFirstKey(double value)
{
    if (value == 0)
        value = 0; // -0 sorts with +0
    const auto bits = std::bit_cast<uint64_t>(value);
    // Negative doubles grow in magnitude with their bits, so they are inverted; the others get the
    // top bit to sort above them. 1.0 (0x3FF0...) becomes 0xBFF0... and 2.0 (0x4000...) becomes
    // 0xC000...; the final inversion gives 2.0 the smaller key, so it comes first.
    const uint64_t ascending = (bits & 0x8000000000000000U) ? ~bits : bits | 0x8000000000000000U;
    return ~ascending;
}

// Best per minute first, ties in their order: a stable radix sort in passes of 16 bits, since a
// large mod has millions of runs and a comparison sort of them took longer than all else together.
void sortBestFirst(std::vector<TradeRoute>& routes)
{
    std::vector<TradeRoute> sorted(routes.size());
    std::vector<std::size_t> starts(0x10001);
    // The lowest digit goes first: each pass keeps the order of equal digits, so the last pass, on
    // the highest digit, leaves the whole key sorted.
    for (const int shift : {0, 16, 32, 48}) {
        const auto digit = [shift](const TradeRoute& route) { return (bestFirstKey(route.profitPerMinute) >> shift) & 0xFFFFU; };
        std::fill(starts.begin(), starts.end(), 0);
        for (const TradeRoute& route : routes)
            ++starts[digit(route) + 1];
        // Counts were stored one place up, so the sums give each digit its first position. With
        // the digits 3, 1, 3, starts[1] is 0 and starts[3] is 1: the 1 goes to place 0 and the 3s
        // to places 1 and 2, in their old order.
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const TradeRoute& route : routes)
            sorted[starts[digit(route)]++] = route;
        routes.swap(sorted);
    }
}

} // namespace

std::string tooManyUnitsText(const CommodityRec& commodity)
{
    return "more units of " + std::string(orEmpty(commodity.nickname)) +
           " fit the hold than can be counted: it makes no route";
}

double buyPrice(const TradeRoute& route) { return marketPrice(*route.buy); }
double sellPrice(const TradeRoute& route) { return marketPrice(*route.sell); }
double profitPerUnit(const TradeRoute& route) { return sellPrice(route) - buyPrice(route); }
double profitPerHold(const TradeRoute& route) { return static_cast<double>(route.units) * profitPerUnit(route); }

std::vector<TradeRoute> tradeRoutes(const CGameData& store, const TravelPlan& plan, const RouteFilter& filter,
                                    const std::atomic<bool>* cancel, std::vector<const CommodityRec*>* tooMany)
{
    // Each commodity's market entries at stops, base by base in the store's order; a price of no
    // worth (infinity from a number too large, 0, below 0) would rank nonsense first.
    struct Offer {
        const MarketGoodRec* entry;
        double price;
        uint32_t stop;
        bool sells;
    };
    // Looked up by record address and never iterated, so its unspecified order cannot reach the
    // result; the order of ties comes from store.commodities and store.bases.
    std::unordered_map<const EquipmentRec*, std::vector<Offer>> markets;
    for (const BaseRec& base : store.bases) {
        const auto stop = plan.times->stopOf(&base);
        if (!base.market || !stop)
            continue;
        base.market->forEach([&](const EquipmentRec* good, const MarketGoodRec* entry) {
            const double price = marketPrice(*entry);
            if (good && good->kind == KIND_COMMODITY && std::isfinite(price) && price > 0)
                markets[good].push_back({entry, price, *stop, std::string_view(baseSells(*entry)) == "yes"});
        });
    }
    std::vector<TradeRoute> routes;
    for (const CommodityRec& commodity : store.commodities) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return {};
        const auto found = markets.find(&commodity);
        if (found == markets.end() || !named(commodity.nickname, filter.commodity))
            continue;
        const double volume = plan.data->volumeOf(lowerText(commodity.nickname ? commodity.nickname : ""));
        const double fit = std::floor(static_cast<double>(std::clamp<int64_t>(filter.hold, 0, kMostUnits)) / volume);
        // Written as a negation so that NaN is caught too: a volume of 0 gives infinity for a hold
        // of 100 and NaN for a hold of 0. It must precede the cast, which is undefined for such
        // values.
        if (!(fit <= static_cast<double>(kMostUnits))) {
            if (tooMany)
                tooMany->push_back(&commodity);
            continue;
        }
        const auto units = static_cast<int64_t>(fit);
        for (const Offer& buy : found->second) {
            if (!buy.sells || !named(buy.entry->base->nickname, filter.from))
                continue;
            for (const Offer& sell : found->second) {
                if (sell.price <= buy.price || sell.entry->base == buy.entry->base)
                    continue;
                // A time that is not finite means there is no way between the stops.
                const double seconds = plan.times->seconds(buy.stop, sell.stop);
                if (!std::isfinite(seconds) || !named(sell.entry->base->nickname, filter.to))
                    continue;
                const double perHold = static_cast<double>(units) * (sell.price - buy.price);
                // 100 units bought at 50 and sold at 80 earn 3000; over 120 seconds that is 1500
                // per minute. At 0 seconds the divisor is 1, which gives 180000.
                routes.push_back({buy.entry, sell.entry, seconds, perHold * 60 / std::max(seconds, kLeastRouteSeconds),
                                  units, plan.times->jumps(buy.stop, sell.stop)});
            }
        }
    }
    sortBestFirst(routes);
    return routes;
}
