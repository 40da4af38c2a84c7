#include "routes/base_times.h"

#include "model/game_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <thread>
#include <tuple>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// Runs work(first, step) on a few threads, each taking every step-th item from first.
template <class Work> void onThreads(Work work)
{
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back([&work, t, threads] { work(t, threads); });
    work(0u, threads);
    for (std::thread& worker : workers)
        worker.join();
}

// Earlier in time, then fewer jumps.
bool better(double seconds, uint16_t jumps, double thanSeconds, uint16_t thanJumps)
{
    return seconds < thanSeconds || (seconds == thanSeconds && jumps < thanJumps);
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
    for (const BaseRec& base : store.bases) {
        if (const auto node = dockPointOf(graph, base)) {
            stopIndex_.emplace(&base, static_cast<uint32_t>(stops_.size()));
            stops_.push_back({&base, *node});
        }
    }
    const std::size_t n = stops_.size();
    seconds_.assign(n * n, std::numeric_limits<float>::infinity());
    jumps_.assign(n * n, 0);
    Portals portals;
    buildPortals(graph, portals);
    onThreads([&](uint32_t first, uint32_t step) { searchPortals(portals, first, step, cancel); });
    onThreads([&](uint32_t first, uint32_t step) { joinStops(graph, portals, first, step, cancel); });
}

void CBaseTimes::buildPortals(const CTravelGraph& graph, Portals& portals) const
{
    std::vector<uint32_t> index(graph.nodeCount(), kNone);
    auto add = [&](uint32_t node) {
        if (index[node] != kNone)
            return;
        index[node] = static_cast<uint32_t>(portals.nodes.size());
        portals.nodes.push_back(node);
    };
    for (const auto& [from, to] : graph.allowedJumps()) {
        add(from);
        add(to);
    }
    const std::size_t p = portals.nodes.size();
    portals.edges.assign(p, {});
    uint32_t systems = 0;
    for (uint32_t node : portals.nodes)
        systems = std::max(systems, graph.systemOf(node) + 1);
    portals.bySystem.assign(systems, {});
    for (uint32_t i = 0; i < p; ++i)
        portals.bySystem[graph.systemOf(portals.nodes[i])].push_back(i);
    for (const auto& members : portals.bySystem)
        for (uint32_t a : members)
            for (uint32_t b : members) {
                const double t = graph.insideSeconds(portals.nodes[a], portals.nodes[b]);
                if (a != b && std::isfinite(t))
                    portals.edges[a].push_back({b, t, false});
            }
    for (const auto& [from, to] : graph.allowedJumps())
        portals.edges[index[from]].push_back({index[to], graph.settings().jump, true});
    portals.seconds.assign(p * p, kInfinity);
    portals.jumps.assign(p * p, 0);
}

void CBaseTimes::searchPortals(Portals& portals, uint32_t first, uint32_t step, const std::atomic<bool>* cancel) const
{
    const std::size_t p = portals.nodes.size();
    using Entry = std::tuple<double, uint16_t, uint32_t>;
    for (std::size_t from = first; from < p; from += step) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return;
        double* seconds = &portals.seconds[from * p];
        uint16_t* jumps = &portals.jumps[from * p];
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        seconds[from] = 0;
        queue.emplace(0.0, uint16_t{0}, static_cast<uint32_t>(from));
        while (!queue.empty()) {
            const auto [t, j, u] = queue.top();
            queue.pop();
            if (better(seconds[u], jumps[u], t, j))
                continue;
            for (const Portals::Edge& edge : portals.edges[u]) {
                const double next = t + edge.seconds;
                const auto nextJumps = static_cast<uint16_t>(std::min<int>(j + (edge.jump ? 1 : 0), 0xFFFF));
                if (better(next, nextJumps, seconds[edge.to], jumps[edge.to])) {
                    seconds[edge.to] = next;
                    jumps[edge.to] = nextJumps;
                    queue.emplace(next, nextJumps, edge.to);
                }
            }
        }
    }
}

// Each thread writes the rows of its own stops only.
void CBaseTimes::joinStops(const CTravelGraph& graph, const Portals& portals, uint32_t first, uint32_t step,
                           const std::atomic<bool>* cancel)
{
    const std::size_t n = stops_.size();
    const std::size_t p = portals.nodes.size();
    const double dock = graph.settings().dock;
    // The jump ends of each stop's system it reaches, and those that reach it, with the times.
    struct Way {
        uint32_t portal;
        double seconds;
    };
    std::vector<std::vector<Way>> exits(n), entries(n);
    for (std::size_t s = 0; s < n; ++s) {
        const uint32_t node = stops_[s].node;
        const uint32_t system = graph.systemOf(node);
        if (system >= portals.bySystem.size())
            continue;
        for (uint32_t q : portals.bySystem[system]) {
            if (const double t = graph.insideSeconds(node, portals.nodes[q]); std::isfinite(t))
                exits[s].push_back({q, t});
            if (const double t = graph.insideSeconds(portals.nodes[q], node); std::isfinite(t))
                entries[s].push_back({q, t});
        }
    }
    for (std::size_t from = first; from < n; from += step) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return;
        const uint32_t a = stops_[from].node;
        for (std::size_t to = 0; to < n; ++to) {
            double best = graph.insideSeconds(a, stops_[to].node);
            uint16_t bestJumps = 0;
            for (const Way& exit : exits[from]) {
                const double* seconds = &portals.seconds[exit.portal * p];
                const uint16_t* jumps = &portals.jumps[exit.portal * p];
                for (const Way& entry : entries[to]) {
                    const double t = exit.seconds + seconds[entry.portal] + entry.seconds;
                    if (better(t, jumps[entry.portal], best, bestJumps)) {
                        best = t;
                        bestJumps = jumps[entry.portal];
                    }
                }
            }
            seconds_[from * n + to] = static_cast<float>(best + dock);
            jumps_[from * n + to] = bestJumps;
        }
    }
}

std::optional<uint32_t> CBaseTimes::stopOf(const BaseRec* base) const
{
    const auto found = stopIndex_.find(base);
    return found == stopIndex_.end() ? std::nullopt : std::optional(found->second);
}
