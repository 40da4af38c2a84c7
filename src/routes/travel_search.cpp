#include "routes/travel_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

// The search between the keys, and in a system of many keys its scanners over the key tree.

namespace {

constexpr uint32_t kNone = CKeyForest::kNone;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

bool CTravelGraph::later(const Offer& a, const Offer& b)
{
    return std::tie(a.seconds, a.jumps, a.to, a.order) > std::tie(b.seconds, b.jumps, b.to, b.order);
}

// A key is taken at the least time offered to it. The start and every key entered by a jump offer
// their system's keys the local paths' times (the local paths are the shortest inside a system:
// a key reached inside it has nothing to add); a jump object offers its goto.
void CTravelGraph::reach(uint32_t from, Reach& out) const
{
    const std::size_t n = keys_.size();
    out.seconds.assign(n, kInfinity);
    out.jumps.assign(n, 0);
    out.previous.assign(n, kNone);
    out.byJump.assign(n, 0);
    out.settled.assign(n, 0);
    out.bound.assign(trees_.boxes().size(), kInfinity);
    out.scanners.clear();
    Offers heap;
    offer({0.0, 0, from, 0, kNone, kNone, 0}, out, heap);
    uint32_t order = 0;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Offer taken = heap.back();
        heap.pop_back();
        const uint32_t u = taken.to;
        if (!out.settled[u]) {
            out.seconds[u] = taken.seconds;
            out.jumps[u] = taken.jumps;
            out.previous[u] = taken.from;
            out.byJump[u] = taken.jump;
            out.settled[u] = 1;
            refreshBound(u, out);
            const uint32_t mine = ++order;
            const uint32_t system = keys_[u].system;
            const Local& local = locals_[system];
            if ((u == from || taken.jump) && local.many) {
                scanMany(u, mine, out, heap);
            } else if (u == from || taken.jump) {
                const Local::Paths& paths = local.paths[local.pathsOf[keys_[u].node]];
                for (uint32_t to = keyBegin_[system]; to < keyBegin_[system + 1]; ++to)
                    if (to != u)
                        offer({taken.seconds + paths.seconds[keys_[to].node], taken.jumps, to, mine, u, kNone, 0}, out, heap);
            }
            const auto j = static_cast<uint16_t>(std::min<int>(taken.jumps + 1, 0xFFFF));
            for (uint32_t e = jumpStart_[u]; e < jumpStart_[u + 1]; ++e)
                offer({taken.seconds + settings_.jump, j, jumpTargets_[e], mine, u, kNone, 1}, out, heap);
        }
        if (taken.scanner != kNone)
            nearestOpen(taken.scanner, out, heap);
    }
}

// An offer no better than one already made is dropped; a scanner's offer always stands (it is
// the scanner's place in the heap).
void CTravelGraph::offer(const Offer& offer, Reach& out, Offers& heap) const
{
    if (offer.scanner == kNone && (out.settled[offer.to] || !std::isfinite(offer.seconds) || offer.seconds > out.seconds[offer.to]))
        return;
    if (offer.seconds < out.seconds[offer.to]) {
        out.seconds[offer.to] = offer.seconds;
        refreshBound(offer.to, out);
    }
    heap.push_back(offer);
    std::push_heap(heap.begin(), heap.end(), later);
}

void CTravelGraph::refreshBound(uint32_t key, Reach& out) const
{
    uint32_t box = trees_.leafOf(key);
    if (box == kNone)
        return;
    const auto& boxes = trees_.boxes();
    double most = -kInfinity;
    for (uint32_t p = boxes[box].begin; p < boxes[box].end; ++p) {
        const uint32_t k = trees_.points()[p].key;
        if (!out.settled[k])
            most = std::max(most, out.seconds[k]);
    }
    out.bound[box] = most;
    for (box = boxes[box].parent; box != kNone; box = boxes[box].parent)
        out.bound[box] = std::max(out.bound[boxes[box].left], out.bound[boxes[box].right]);
}

// In a system of many keys: the keys that are exits are offered their times at once; the others
// through scanners, one at the key and one at each exit it reaches sooner than it could cruise to
// the farthest key (where the lanes may win), each offering one key at a time.
void CTravelGraph::scanMany(uint32_t u, uint32_t order, Reach& out, Offers& heap) const
{
    const uint32_t system = keys_[u].system;
    const Local& local = locals_[system];
    const std::size_t exits = local.exits.size();
    const std::size_t row = (u - keyBegin_[system]) * exits;
    const double at = out.seconds[u];
    const uint16_t jumps = out.jumps[u];
    for (uint32_t key : local.exitKeys)
        if (key != u)
            offer({at + local.exitSeconds[row + local.exitOf[keys_[key].node]], jumps, key, order, u, kNone, 0}, out, heap);
    if (local.tree == CKeyForest::kNone)
        return;
    const CKeyForest::Box& all = trees_.boxes()[local.tree];
    const SpaceObject& start = objectOf(u);
    const std::array<double, 3> position = {start.x, start.y, start.z};
    double farthest = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double reach = std::max(std::abs(position[axis] - all.low[axis]), std::abs(position[axis] - all.high[axis]));
        farthest += reach * reach;
    }
    farthest = std::sqrt(farthest) * (1 + 1e-9) / settings_.cruise;
    const auto scan = [&](const SpaceObject& object, double offset) {
        if (!std::isfinite(object.x) || !std::isfinite(object.y) || !std::isfinite(object.z))
            return;
        out.scanners.push_back({object.x, object.y, object.z, offset, at, system, u, order, jumps});
        nearestOpen(static_cast<uint32_t>(out.scanners.size() - 1), out, heap);
    };
    scan(start, 0);
    const StarSystem& objects = data_.systems[system];
    for (std::size_t e = 0; e < exits; ++e)
        if (local.exitGoesOn[row + e] && local.exits[e] != keys_[u].node && local.exitSeconds[row + e] < farthest)
            scan(objects.objects[local.objects[local.exits[e]]], local.exitSeconds[row + e]);
}

// Offers the open key of least time from the scanner (the first listed of equal times) whose time
// it could better or match, if any; its time sums as the local paths' and the search's would.
void CTravelGraph::nearestOpen(uint32_t scanner, Reach& out, Offers& heap) const
{
    const Reach::Scanner s = out.scanners[scanner];
    const auto& boxes = trees_.boxes();
    const auto& points = trees_.points();
    const auto secondsAt = [&](double distance) { return s.base + (s.offset + distance / settings_.cruise); };
    double bestSeconds = kInfinity;
    uint32_t best = kNone;
    // Boxes with the least time they could give, the nearer child looked at first; a tree is at
    // most 32 boxes deep.
    std::pair<uint32_t, double> stack[64];
    int depth = 0;
    const uint32_t root = locals_[s.system].tree;
    stack[depth++] = {root, secondsAt(distanceBelow(boxes[root], s.x, s.y, s.z))};
    while (depth > 0) {
        const auto [index, least] = stack[--depth];
        if (!(least <= out.bound[index] && least <= bestSeconds))
            continue;
        const CKeyForest::Box& box = boxes[index];
        if (box.left != kNone) {
            const double left = secondsAt(distanceBelow(boxes[box.left], s.x, s.y, s.z));
            const double right = secondsAt(distanceBelow(boxes[box.right], s.x, s.y, s.z));
            const bool leftFirst = left <= right;
            stack[depth++] = leftFirst ? std::pair{box.right, right} : std::pair{box.left, left};
            stack[depth++] = leftFirst ? std::pair{box.left, left} : std::pair{box.right, right};
            continue;
        }
        for (uint32_t p = box.begin; p < box.end; ++p) {
            const KeyPoint& point = points[p];
            if (out.settled[point.key])
                continue;
            const double seconds = secondsAt(std::sqrt((s.x - point.x) * (s.x - point.x) + (s.y - point.y) * (s.y - point.y) +
                                                       (s.z - point.z) * (s.z - point.z)));
            if (std::isfinite(seconds) && seconds <= out.seconds[point.key] &&
                (seconds < bestSeconds || (seconds == bestSeconds && point.key < best))) {
                bestSeconds = seconds;
                best = point.key;
            }
        }
    }
    if (best != kNone)
        offer({bestSeconds, s.jumps, best, s.order, s.from, scanner, 0}, out, heap);
}
