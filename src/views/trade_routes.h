#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CGameData;
struct MarketGoodRec;
struct TravelPlan;

// One run: a commodity bought where a base sells it and sold where another base pays more.
struct TradeRoute {
    const MarketGoodRec* buy;  // the selling base's entry
    const MarketGoodRec* sell; // the paying base's entry
    float seconds;             // dock delay included
    float profitPerMinute;
    int32_t units; // per hold
    uint16_t jumps;
};

struct RouteFilter {
    int32_t hold = 100;
    // Lowercased nicknames; empty for any.
    std::string commodity;
    std::string from;
    std::string to;
};

// Every reachable run of the plan's settings that the filter keeps, the best paying per minute
// first (ties in the order of the commodities, then of the bases). Empty once cancel is set.
std::vector<TradeRoute> tradeRoutes(const CGameData& store, const TravelPlan& plan, const RouteFilter& filter,
                                    const std::atomic<bool>* cancel = nullptr);

// The numbers of a run, as its row shows them.
double buyPrice(const TradeRoute& route);
double sellPrice(const TradeRoute& route);
double profitPerUnit(const TradeRoute& route);
double profitPerHold(const TradeRoute& route);
