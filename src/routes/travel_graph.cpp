/*
 * Turns the systems' objects into a graph and finds the fastest ways inside each system. Rings,
 * docks and both ends of jumps become nodes; the docks and jump ends are also keys, numbered
 * across all systems. The constructor collects the jumps, builds the systems one after another,
 * then lists the jumps by key. A small system stores the paths from each key, a large one only
 * times to its lane exits and a tree of its other keys. dockPoint gives a base's key, and legs
 * turns a finished search back into single steps.
 */
#include "routes/travel_graph.h"

#include "routes/nickname_hash.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A system of more keys than this keeps no paths from each key to every node (see the header).
constexpr uint32_t kFewKeys = 64;

// One neighbour is enough, so the two end rings of a lane count as rings too.
bool isRing(const SpaceObject& object) { return !object.nextRing.empty() || !object.prevRing.empty(); }

bool dockable(const TravelData& data, const SpaceObject& object)
{
    const SolarArchetype* archetype = data.archetypeOf(object);
    return archetype && archetype->dockable;
}

} // namespace

double distanceBetween(const SpaceObject& a, const SpaceObject& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Links go one way, from the object with the goto to its target; the way back needs a goto of its
// own. A goto whose system or object is unknown gives no link.
std::vector<JumpLink> jumpLinks(const TravelData& data)
{
    std::vector<JumpLink> links;
    for (uint32_t s = 0; s < data.systems.size(); ++s) {
        const StarSystem& system = data.systems[s];
        for (uint32_t o = 0; o < system.objects.size(); ++o) {
            const SpaceObject& object = system.objects[o];
            if (object.gotoSystem.empty())
                continue;
            const auto target = data.systemIndex.find(lowerText(object.gotoSystem));
            if (target == data.systemIndex.end())
                continue;
            const StarSystem& toSystem = data.systems[target->second];
            const auto toObject = toSystem.byNickname.find(lowerText(object.gotoObject));
            if (toObject == toSystem.byNickname.end())
                continue;
            const SolarArchetype* archetype = data.archetypeOf(object);
            // Gate and lock are judged by the object the jump starts from. Without a known
            // archetype it counts as a hole.
            links.push_back({s, o, target->second, toObject->second, archetype && archetype->gate,
                             data.lockedIds.contains(nicknameId(object.nickname))});
        }
    }
    return links;
}

CTravelGraph::CTravelGraph(const TravelData& data, const TravelSettings& settings, const std::atomic<bool>* cancel)
    : data_(data), settings_(settings), locals_(data.systems.size())
{
    const std::vector<JumpLink> links = jumpLinks(data);
    // An object that is only arrived at has no goto to make it a key. It is marked here, since
    // every link needs a key at both ends.
    std::vector<std::vector<uint8_t>> targets(data.systems.size());
    for (uint32_t s = 0; s < data.systems.size(); ++s)
        targets[s].assign(data.systems[s].objects.size(), 0);
    for (const JumpLink& link : links)
        targets[link.toSystem][link.toObject] = 1;

    for (uint32_t s = 0; s < data.systems.size(); ++s) {
        const StarSystem& system = data.systems[s];
        Local& local = locals_[s];
        // The keys of system s run from keyBegin_[s] up to keyBegin_[s + 1]; the entry pushed
        // after the loop closes the last system.
        keyBegin_.push_back(static_cast<uint32_t>(keys_.size()));
        local.nodeOf.assign(system.objects.size(), kNone);
        for (uint32_t o = 0; o < system.objects.size(); ++o) {
            const SpaceObject& object = system.objects[o];
            const bool jump = !object.gotoSystem.empty();
            const bool dock = (!object.dockWith.empty() || !object.base.empty()) && dockable(data, object);
            const bool key = jump || dock || targets[s][o];
            if (!key && !isRing(object))
                continue;
            local.nodeOf[o] = static_cast<uint32_t>(local.objects.size());
            local.objects.push_back(o);
            local.ring.push_back(isRing(object) ? 1 : 0);
            local.keyIndex.push_back(key ? static_cast<uint32_t>(keys_.size()) : kNone);
            if (key)
                keys_.push_back({s, static_cast<uint32_t>(local.objects.size() - 1)});
        }
        // buildSystem takes all keys from keyBegin_[s] to the end of keys_ as this system's, so it
        // must run before the next system adds its own.
        if (!buildSystem(s, cancel))
            return;
    }
    keyBegin_.push_back(static_cast<uint32_t>(keys_.size()));

    // Inside a system every key reaches the others through its local paths, read as the search
    // goes (as edges they would take the square of a system's keys); a jump object its goto.
    std::vector<std::vector<uint32_t>> out(keys_.size());
    for (const JumpLink& link : links) {
        // Links are left out only here, after the keys are numbered, so the settings change the
        // jumps but not which objects are keys.
        if ((link.locked && !settings.includeLocked) || (!link.gate && settings.gatesOnly))
            continue;
        const uint32_t from = locals_[link.system].keyIndex[locals_[link.system].nodeOf[link.object]];
        const uint32_t to = locals_[link.toSystem].keyIndex[locals_[link.toSystem].nodeOf[link.toObject]];
        out[from].push_back(to);
        jumps_.emplace_back(from, to);
    }
    // The targets of all keys lie in one array, with the start of each key's share beside it: keys
    // with 2, 0 and 1 jumps give the starts 0, 2, 2, 3.
    jumpStart_.reserve(keys_.size() + 1);
    jumpStart_.push_back(0);
    for (const auto& targets : out) {
        jumpTargets_.insert(jumpTargets_.end(), targets.begin(), targets.end());
        jumpStart_.push_back(static_cast<uint32_t>(jumpTargets_.size()));
    }
    // Set last, so a build that was cancelled midway does not pass for a finished one.
    complete_ = true;
}

// Counts ways inside one system only: two keys of different systems give infinity even when jumps
// join them. In a system of many keys each call runs a search.
double CTravelGraph::insideSeconds(uint32_t from, uint32_t to) const
{
    if (keys_[from].system != keys_[to].system)
        return kInfinity;
    Local::Paths scratch;
    return pathsFrom(locals_[keys_[from].system], keys_[from].system, keys_[from].node, scratch).seconds[keys_[to].node];
}

const CTravelGraph::Local::Paths& CTravelGraph::pathsFrom(const Local& local, uint32_t system, uint32_t node,
                                                          Local::Paths& scratch) const
{
    // Only keys have stored paths, so node must be a key here. Otherwise the result lies in
    // scratch and lasts until the caller uses scratch again.
    if (!local.many)
        return local.paths[local.pathsOf[node]];
    localPaths(local, data_.systems[system], node, scratch);
    return scratch;
}

const SpaceObject& CTravelGraph::objectOf(uint32_t key) const
{
    return data_.systems[keys_[key].system].objects[locals_[keys_[key].system].objects[keys_[key].node]];
}

// A lane is a chain of rings: each is walked once and numbered (a dock a broken lane ends at is
// no ring of it).
void CTravelGraph::findLanes(Local& local) const
{
    // laneOf also serves as the mark of a visited ring. A ring is marked when pushed, not when
    // taken, so it enters its lane once even when the rings form a loop.
    local.laneOf.assign(local.objects.size(), kNone);
    local.rings.clear();
    local.plain.clear();
    std::vector<uint32_t> stack;
    for (uint32_t node = 0; node < local.objects.size(); ++node) {
        if (!local.ring[node]) {
            local.plain.push_back(node);
            continue;
        }
        if (local.laneOf[node] != kNone)
            continue;
        const auto lane = static_cast<uint32_t>(local.rings.size());
        std::vector<uint32_t>& members = local.rings.emplace_back();
        local.laneOf[node] = lane;
        stack.assign(1, node);
        while (!stack.empty()) {
            const uint32_t ring = stack.back();
            stack.pop_back();
            members.push_back(ring);
            for (uint32_t next : local.lanes[ring]) {
                if (local.ring[next] && local.laneOf[next] == kNone) {
                    local.laneOf[next] = lane;
                    stack.push_back(next);
                }
            }
        }
        std::sort(members.begin(), members.end()); // in file order, as ties settle
    }
}

bool CTravelGraph::buildSystem(uint32_t index, const std::atomic<bool>* cancel)
{
    const StarSystem& system = data_.systems[index];
    Local& local = locals_[index];
    // A ring and its next ring, both ways, when the next ring is a node of the same system.
    local.lanes.assign(local.objects.size(), {});
    for (uint32_t node = 0; node < local.objects.size(); ++node) {
        const SpaceObject& object = system.objects[local.objects[node]];
        if (object.nextRing.empty())
            continue;
        const auto next = system.byNickname.find(object.nextRing);
        // The next ring must be known, be a node, and not be the ring itself.
        if (next == system.byNickname.end() || local.nodeOf[next->second] == kNone || local.nodeOf[next->second] == node)
            continue;
        // Only nextRing makes edges; prevRing merely marks an object as a ring. The target may be
        // a dock that is no ring, which then has a lane edge too.
        local.lanes[node].push_back(local.nodeOf[next->second]);
        local.lanes[local.nodeOf[next->second]].push_back(node);
    }
    findLanes(local);
    const uint32_t firstKey = keyBegin_[index];
    // A system of 64 keys still stores its paths; one of 65 goes on to the exits below.
    local.many = keys_.size() - firstKey > kFewKeys;
    if (!local.many) {
        local.pathsOf.assign(local.objects.size(), kNone);
        for (uint32_t node = 0; node < local.objects.size(); ++node) {
            if (local.keyIndex[node] == kNone)
                continue;
            if (cancel && cancel->load(std::memory_order_relaxed))
                return false;
            local.pathsOf[node] = static_cast<uint32_t>(local.paths.size());
            local.paths.emplace_back();
            localPaths(local, system, node, local.paths.back());
        }
        return true;
    }

    // Many keys: each key's times to the exits, and a tree of the keys that are no exit.
    local.exitOf.assign(local.objects.size(), kNone);
    for (uint32_t node = 0; node < local.objects.size(); ++node) {
        // Exits are the nodes a lane can be entered or left at: every ring, and any other node
        // with a lane edge.
        if (local.ring[node] || !local.lanes[node].empty()) {
            local.exitOf[node] = static_cast<uint32_t>(local.exits.size());
            local.exits.push_back(node);
            if (!local.ring[node])
                local.plainExits.push_back(node);
        }
    }
    const std::size_t exits = local.exits.size();
    // One row for each key of the system, one column for each exit, both in the order they were
    // listed.
    local.exitSeconds.resize((keys_.size() - firstKey) * exits);
    local.exitGoesOn.resize(local.exitSeconds.size());
    std::vector<KeyPoint> points;
    // Filled once and reused for every key. Resetting only the touched nodes keeps the cost of a
    // key to the number of exits, not of all nodes.
    Local::Paths paths{std::vector<double>(local.objects.size(), kInfinity), std::vector<uint32_t>(local.objects.size(), kNone),
                       std::vector<uint8_t>(local.objects.size(), 0)};
    const auto clean = [&paths](uint32_t node) {
        paths.seconds[node] = kInfinity;
        paths.previous[node] = kNone;
        paths.lane[node] = 0;
    };
    for (uint32_t key = firstKey; key < keys_.size(); ++key) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        const uint32_t node = keys_[key].node;
        // This run reaches no nodes but the start and the exits, since lane edges join exits only.
        // Cleaning exactly those makes paths ready for the next key.
        localPaths(local, system, node, paths, &local.exits);
        const std::size_t row = (key - firstKey) * exits;
        for (std::size_t e = 0; e < exits; ++e) {
            local.exitSeconds[row + e] = paths.seconds[local.exits[e]];
            // The same test by which localPaths lets a node go on by cruise. An exit reached by
            // plain cruise gains nothing that way, as the key could have flown straight on.
            local.exitGoesOn[row + e] = local.ring[local.exits[e]] || paths.lane[local.exits[e]];
            clean(local.exits[e]);
        }
        clean(node);
        const SpaceObject& object = system.objects[local.objects[node]];
        // Exit keys are listed apart and the rest go into the tree, which takes finite coordinates
        // only.
        if (local.exitOf[node] != kNone)
            local.exitKeys.push_back(key);
        else if (std::isfinite(object.x) && std::isfinite(object.y) && std::isfinite(object.z))
            points.push_back({object.x, object.y, object.z, key});
    }
    local.tree = trees_.plant(std::move(points));
    return true;
}

double CTravelGraph::cruiseTime(const SpaceObject& a, const SpaceObject& b, bool toRing) const
{
    // The entry time is charged on arrival at a ring. With a cruise speed of 300 and an entry of
    // 5, a distance of 3000 takes 10 seconds, or 15 to a ring.
    return distanceBetween(a, b) / settings_.cruise + (toRing ? settings_.laneEntry : 0);
}

// Every node reaches every other by cruise, and cruise times keep the triangle inequality: going
// on by cruise only gains from the start, a ring or a node a lane led to. The start looks at every
// node, a ring at the nodes off its own lane (its lane leads to the others), so that a system of
// thousands of docks or a lane of thousands of rings costs each key a heap's sort, not a square.
void CTravelGraph::localPaths(const Local& local, const StarSystem& system, uint32_t start, Local::Paths& out,
                              const std::vector<uint32_t>* targets) const
{
    // A run over the exits finds out clean and leaves the nodes it touched for the caller to clean.
    const std::size_t n = local.objects.size();
    if (!targets) {
        out.seconds.assign(n, kInfinity);
        out.previous.assign(n, kNone);
        out.lane.assign(n, 0);
    }
    // Equal times settle the node listed first, as the files give them. A node is done once taken
    // at its time: times only grow, so no later step improves on it.
    using Entry = std::pair<double, uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    out.seconds[start] = 0;
    queue.emplace(0.0, start);
    auto relax = [&](uint32_t u, uint32_t v, double t, bool lane) {
        // Strictly less, so among equal times the first way found stays. The lane mark belongs to
        // the last step into v, and is overwritten when a better way ends differently.
        if (t < out.seconds[v]) {
            out.seconds[v] = t;
            out.previous[v] = u;
            out.lane[v] = lane ? 1 : 0;
            queue.emplace(t, v);
        }
    };
    while (!queue.empty()) {
        // Plain names, not a structured binding: the lambdas below capture them.
        const auto seconds = queue.top().first;
        const auto u = queue.top().second;
        queue.pop();
        // A node is queued again at each gain, and its older entries stay behind. Queued at 12 and
        // then at 9, it is handled at 9, and the entry of 12 is dropped here.
        if (seconds > out.seconds[u])
            continue;
        const SpaceObject& from = system.objects[local.objects[u]];
        const auto cruiseTo = [&](uint32_t v) {
            relax(u, v, seconds + cruiseTime(from, system.objects[local.objects[v]], local.ring[v]), false);
        };
        if (u == start && targets) {
            for (uint32_t v : *targets)
                cruiseTo(v);
        } else if (u == start) {
            for (uint32_t v = 0; v < n; ++v)
                cruiseTo(v);
        } else if (local.ring[u] || out.lane[u]) {
            // With targets, only exits may be touched, so the plain nodes that are no exit are
            // left out.
            for (uint32_t v : targets ? local.plainExits : local.plain)
                cruiseTo(v);
            for (uint32_t lane = 0; lane < local.rings.size(); ++lane)
                if (lane != local.laneOf[u])
                    for (uint32_t v : local.rings[lane])
                        cruiseTo(v);
        }
        // Lane edges are followed from every node, however it was reached. They cost distance
        // alone: the entry was paid by the cruise to the ring.
        for (uint32_t v : local.lanes[u])
            relax(u, v, seconds + distanceBetween(from, system.objects[local.objects[v]]) / settings_.lane, true);
    }
}

std::optional<uint32_t> CTravelGraph::dockPoint(const std::string& lowerBase, const std::string& lowerSystem) const
{
    const auto found = data_.systemIndex.find(lowerSystem);
    // An empty base name is refused, because objects without a dock or base keep those fields
    // empty and would match it.
    if (found == data_.systemIndex.end() || lowerBase.empty())
        return std::nullopt;
    const StarSystem& system = data_.systems[found->second];
    const Local& local = locals_[found->second];
    // All objects are tried by dockWith first, so one that docks with the base wins over an
    // earlier one that only names it as its base.
    for (std::string SpaceObject::*field : {&SpaceObject::dockWith, &SpaceObject::base}) {
        for (uint32_t o = 0; o < system.objects.size(); ++o) {
            const SpaceObject& object = system.objects[o];
            // A match has a base or dockWith and is dockable, which is what made it a key in the
            // constructor, so both lookups hit. This needs a complete graph.
            if (object.*field == lowerBase && dockable(data_, object))
                return local.keyIndex[local.nodeOf[o]];
        }
    }
    return std::nullopt;
}

std::vector<TravelLeg> CTravelGraph::legs(const Reach& reach, uint32_t from, uint32_t to) const
{
    std::vector<uint32_t> hops;
    // Follows the search back from the goal and then reverses. The start itself is no hop, so a
    // trip from a key to itself has no legs.
    for (uint32_t k = to; k != from && k != kNone; k = reach.previous[k])
        hops.push_back(k);
    std::reverse(hops.begin(), hops.end());
    std::vector<TravelLeg> legs;
    uint32_t at = from;
    for (uint32_t next : hops) {
        const Key& a = keys_[at];
        const Key& b = keys_[next];
        const Local& local = locals_[a.system];
        if (reach.byJump[next]) {
            legs.push_back({a.system, local.objects[a.node], b.system, locals_[b.system].objects[b.node], LegKind::Jump,
                            0, settings_.jump});
        } else {
            const StarSystem& system = data_.systems[a.system];
            Local::Paths scratch;
            // The search records only which key followed which. The rings passed between two keys
            // of a system come from the local paths, read again or searched anew.
            const Local::Paths& paths = pathsFrom(local, a.system, a.node, scratch);
            std::vector<TravelLeg> steps;
            for (uint32_t v = b.node; v != a.node; v = paths.previous[v]) {
                const uint32_t u = paths.previous[v];
                const SpaceObject& p = system.objects[local.objects[u]];
                const SpaceObject& q = system.objects[local.objects[v]];
                const bool lane = paths.lane[v] != 0;
                // The same formulas as in localPaths, so the legs add up to the time of the path.
                steps.push_back({a.system, local.objects[u], a.system, local.objects[v],
                                 lane ? LegKind::Lane : LegKind::Cruise, distanceBetween(p, q),
                                 lane ? distanceBetween(p, q) / settings_.lane : cruiseTime(p, q, local.ring[v])});
            }
            // The steps were gathered from the goal backwards, so they go in reversed.
            legs.insert(legs.end(), steps.rbegin(), steps.rend());
        }
        at = next;
    }
    return legs;
}
