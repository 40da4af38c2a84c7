#pragma once
#include "routes/base_times.h"
#include "routes/travel_graph.h"

#include <atomic>
#include <memory>

class CGameData;

// The travel data of an install with the graph and the base-to-base times of one set of
// settings, made together and read by everyone afterwards.
struct TravelPlan {
    std::shared_ptr<const TravelData> data;
    std::unique_ptr<CTravelGraph> graph;
    std::unique_ptr<CBaseTimes> times;

    TravelPlan(std::shared_ptr<const TravelData> travelData, const TravelSettings& settings, const CGameData& store,
               const std::atomic<bool>* cancel = nullptr)
        : data(std::move(travelData)),
          graph(std::make_unique<CTravelGraph>(*data, settings, cancel)),
          times(std::make_unique<CBaseTimes>(*graph, store, cancel))
    {
    }
};
