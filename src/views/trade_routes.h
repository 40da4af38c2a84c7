#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CGameData;
struct CommodityRec;
struct MarketGoodRec;
struct TravelPlan;

// One run: a commodity bought where a base sells it and sold where another base pays more.
struct TradeRoute {
    const MarketGoodRec* buy;  // the selling base's entry
    const MarketGoodRec* sell; // the paying base's entry
    double seconds;            // dock delay included
    double profitPerMinute;    // over a time of at least kLeastRouteSeconds
    int64_t units;             // per hold
    uint16_t jumps;
};

// The most units of a hold the routes count: every whole number up to it is exact in a double,
// so the cells, the sorts and the exports show it as it is.
constexpr int64_t kMostUnits = (int64_t{1} << 53) - 1;
// A run's profit per minute divides by at least this time, so that a run of no time (no delays,
// objects at one point) ranks by its profit instead of last.
constexpr double kLeastRouteSeconds = 1;

struct RouteFilter {
    int64_t hold = 100; // 0 to kMostUnits
    // Lowercased nicknames; empty for any.
    std::string commodity;
    std::string from;
    std::string to;
};

// Every reachable run of the plan's settings that the filter keeps, the best paying per minute
// first (ties in the order of the commodities, then of the bases). Empty once cancel is set.
// Offers at a price that is not finite or not above 0 make no run; a commodity of which more than
// kMostUnits fit the hold makes none either and is added to tooMany.
std::vector<TradeRoute> tradeRoutes(const CGameData& store, const TravelPlan& plan, const RouteFilter& filter,
                                    const std::atomic<bool>* cancel = nullptr,
                                    std::vector<const CommodityRec*>* tooMany = nullptr);

// Why a commodity of tradeRoutes' tooMany makes no route.
std::string tooManyUnitsText(const CommodityRec& commodity);

// The numbers of a run, as its row shows them.
double buyPrice(const TradeRoute& route);
double sellPrice(const TradeRoute& route);
double profitPerUnit(const TradeRoute& route);
double profitPerHold(const TradeRoute& route);
