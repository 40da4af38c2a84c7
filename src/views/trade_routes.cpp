#include "views/trade_routes.h"

#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "views/list_texts.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

bool named(const char* nickname, const std::string& wanted)
{
    return wanted.empty() || (nickname && lowerText(nickname) == wanted);
}

} // namespace

double buyPrice(const TradeRoute& route) { return marketPrice(*route.buy); }
double sellPrice(const TradeRoute& route) { return marketPrice(*route.sell); }
double profitPerUnit(const TradeRoute& route) { return sellPrice(route) - buyPrice(route); }
double profitPerHold(const TradeRoute& route) { return route.units * profitPerUnit(route); }

std::vector<TradeRoute> tradeRoutes(const CGameData& store, const TravelPlan& plan, const RouteFilter& filter,
                                    const std::atomic<bool>* cancel)
{
    // Each commodity's market entries, base by base in the store's order.
    std::unordered_map<const EquipmentRec*, std::vector<const MarketGoodRec*>> markets;
    for (const BaseRec& base : store.bases) {
        if (!base.market || !plan.times->stopOf(&base))
            continue;
        base.market->forEach([&](const EquipmentRec* good, const MarketGoodRec* entry) {
            if (good && good->kind == KIND_COMMODITY)
                markets[good].push_back(entry);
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
        for (const MarketGoodRec* buy : found->second) {
            if (std::string_view(baseSells(*buy)) != "yes" || !named(buy->base->nickname, filter.from))
                continue;
            const uint32_t from = *plan.times->stopOf(buy->base);
            for (const MarketGoodRec* sell : found->second) {
                if (sell == buy || marketPrice(*sell) <= marketPrice(*buy) || !named(sell->base->nickname, filter.to))
                    continue;
                const uint32_t to = *plan.times->stopOf(sell->base);
                const double seconds = plan.times->seconds(from, to);
                if (!std::isfinite(seconds))
                    continue;
                TradeRoute route{buy, sell, static_cast<float>(seconds), 0, units, plan.times->jumps(from, to)};
                route.profitPerMinute = seconds > 0 ? static_cast<float>(profitPerHold(route) * 60 / seconds) : 0;
                routes.push_back(route);
            }
        }
    }
    std::stable_sort(routes.begin(), routes.end(),
                     [](const TradeRoute& a, const TradeRoute& b) { return a.profitPerMinute > b.profitPerMinute; });
    return routes;
}
