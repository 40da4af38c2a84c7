/*
 * Builds the table of travel times between bases. The constructor gives a stop number to each base
 * with a dock point, sizes both tables and only then starts the threads. Each thread takes its
 * share of the stops, asks the graph for the reach of one at a time and copies it into that stop's
 * row. The stop list stays unchanged meanwhile, so the threads need no lock.
 */
#include "routes/base_times.h"

#include "model/game_data.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Runs work(first, step) on a few threads, each taking every step-th item from first.
template <class Work> void onThreads(Work work)
{
    // hardware_concurrency gives 0 when it cannot tell; the clamp makes that one thread, which
    // then takes every item.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back([&work, t, threads] { work(t, threads); });
    // The calling thread does share 0. The others hold work by reference, so they must be joined
    // before it goes out of scope.
    work(0u, threads);
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace

std::optional<uint32_t> dockPointOf(const CTravelGraph& graph, const BaseRec& base)
{
    if (!base.nickname || !base.system || !base.system->nickname)
        return std::nullopt;
    return graph.dockPoint(lowerText(base.nickname), lowerText(base.system->nickname));
}

CBaseTimes::CBaseTimes(const CTravelGraph& graph, const CGameData& store, const std::atomic<bool>* cancel)
{
    if (!graph.complete())
        return;
    for (const BaseRec& base : store.bases) {
        if (const auto node = dockPointOf(graph, base)) {
            // The key is the address of the store's own record: stopOf finds a base by identity,
            // not by nickname.
            stopIndex_.emplace(&base, static_cast<uint32_t>(stops_.size()));
            stops_.push_back({&base, *node});
        }
    }
    const std::size_t n = stops_.size();
    seconds_.assign(n * n, kInfinity);
    jumps_.assign(n * n, 0);
    onThreads([&](uint32_t first, uint32_t step) { searchStops(graph, first, step, cancel); });
}

// Each thread writes the rows of its own stops only.
void CBaseTimes::searchStops(const CTravelGraph& graph, uint32_t first, uint32_t step, const std::atomic<bool>* cancel)
{
    const std::size_t n = stops_.size();
    const double dock = graph.settings().dock;
    CTravelGraph::Reach reach;
    for (std::size_t from = first; from < n; from += step) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return;
        graph.reach(stops_[from].node, reach);
        for (std::size_t to = 0; to < n; ++to) {
            // Infinity plus the dock delay is still infinity, so an unreachable stop needs no case
            // of its own.
            seconds_[from * n + to] = reach.seconds[stops_[to].node] + dock;
            jumps_[from * n + to] = reach.jumps[stops_[to].node];
        }
    }
}

std::optional<uint32_t> CBaseTimes::stopOf(const BaseRec* base) const
{
    const auto found = stopIndex_.find(base);
    return found == stopIndex_.end() ? std::nullopt : std::optional(found->second);
}
