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

bool named(const char* nickname, const std::string& wanted)
{
    return wanted.empty() || (nickname && lowerText(nickname) == wanted);
}

// Unsigned order of the key is the best-first order of the values.
uint32_t bestFirstKey(float value)
{
    if (value == 0)
        value = 0; // -0 sorts with +0
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint32_t ascending = (bits & 0x80000000U) ? ~bits : bits | 0x80000000U;
    return ~ascending;
}

// Best per minute first, ties in their order: a stable radix sort in two passes of 16 bits, since a
// large mod has millions of runs and a comparison sort of them took longer than all else together.
void sortBestFirst(std::vector<TradeRoute>& routes)
{
    std::vector<TradeRoute> sorted(routes.size());
    std::vector<std::size_t> starts(0x10001);
    for (const int shift : {0, 16}) {
        const auto digit = [shift](const TradeRoute& route) { return (bestFirstKey(route.profitPerMinute) >> shift) & 0xFFFFU; };
        std::fill(starts.begin(), starts.end(), 0);
        for (const TradeRoute& route : routes)
            ++starts[digit(route) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const TradeRoute& route : routes)
            sorted[starts[digit(route)]++] = route;
        routes.swap(sorted);
    }
}

} // namespace

double buyPrice(const TradeRoute& route) { return marketPrice(*route.buy); }
double sellPrice(const TradeRoute& route) { return marketPrice(*route.sell); }
double profitPerUnit(const TradeRoute& route) { return sellPrice(route) - buyPrice(route); }
double profitPerHold(const TradeRoute& route) { return route.units * profitPerUnit(route); }

std::vector<TradeRoute> tradeRoutes(const CGameData& store, const TravelPlan& plan, const RouteFilter& filter,
                                    const std::atomic<bool>* cancel)
{
    // Each commodity's market entries at stops, base by base in the store's order.
    struct Offer {
        const MarketGoodRec* entry;
        float price;
        uint32_t stop;
        bool sells;
    };
    std::unordered_map<const EquipmentRec*, std::vector<Offer>> markets;
    for (const BaseRec& base : store.bases) {
        const auto stop = plan.times->stopOf(&base);
        if (!base.market || !stop)
            continue;
        base.market->forEach([&](const EquipmentRec* good, const MarketGoodRec* entry) {
            if (good && good->kind == KIND_COMMODITY)
                markets[good].push_back({entry, marketPrice(*entry), *stop, std::string_view(baseSells(*entry)) == "yes"});
        });
    }
    std::vector<TradeRoute> routes;
    for (const CommodityRec& commodity : store.commodities) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return {};
        const auto found = markets.find(&commodity);
        if (found == markets.end() || !named(commodity.nickname, filter.commodity))
            continue;
        const float volume = plan.data->volumeOf(lowerText(commodity.nickname ? commodity.nickname : ""));
        const auto units = static_cast<int32_t>(std::floor(std::max(filter.hold, 0) / volume));
        for (const Offer& buy : found->second) {
            if (!buy.sells || !named(buy.entry->base->nickname, filter.from))
                continue;
            const double profit = units;
            for (const Offer& sell : found->second) {
                if (sell.price <= buy.price || sell.entry->base == buy.entry->base)
                    continue;
                const double seconds = plan.times->seconds(buy.stop, sell.stop);
                if (!std::isfinite(seconds) || !named(sell.entry->base->nickname, filter.to))
                    continue;
                const double perHold = profit * (static_cast<double>(sell.price) - buy.price);
                routes.push_back({buy.entry, sell.entry, static_cast<float>(seconds),
                                  seconds > 0 ? static_cast<float>(perHold * 60 / seconds) : 0.0f, units,
                                  plan.times->jumps(buy.stop, sell.stop)});
            }
        }
    }
    sortBestFirst(routes);
    return routes;
}
