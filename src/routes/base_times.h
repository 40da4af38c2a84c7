#pragma once
#include "routes/travel_graph.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class CGameData;
struct BaseRec;

// The time and jumps from every base to every other, dock delay included: a base is a stop when
// its own system has a dock point for it. Each stop's search runs over the graph's keys, on a few
// threads.
class CBaseTimes {
public:
    // Stops early, with the times unknown, once cancel is set; knows no stop on a graph that is
    // not complete.
    CBaseTimes(const CTravelGraph& graph, const CGameData& store, const std::atomic<bool>* cancel = nullptr);

    std::optional<uint32_t> stopOf(const BaseRec* base) const;
    // Seconds from one stop to another; infinity when no path joins them.
    double seconds(uint32_t from, uint32_t to) const { return seconds_[from * stops_.size() + to]; }
    uint16_t jumps(uint32_t from, uint32_t to) const { return jumps_[from * stops_.size() + to]; }
    std::size_t stopCount() const { return stops_.size(); }
    const BaseRec* base(uint32_t stop) const { return stops_[stop].base; }

private:
    struct Stop {
        const BaseRec* base;
        uint32_t node;
    };
    // Fills the rows of every step-th stop from first.
    void searchStops(const CTravelGraph& graph, uint32_t first, uint32_t step, const std::atomic<bool>* cancel);

    std::vector<Stop> stops_;
    std::unordered_map<const BaseRec*, uint32_t> stopIndex_;
    std::vector<double> seconds_;
    std::vector<uint16_t> jumps_;
};

// The base's dock point in the graph; nothing for a base that is no stop.
std::optional<uint32_t> dockPointOf(const CTravelGraph& graph, const BaseRec& base);
