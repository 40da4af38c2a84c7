// Travel times on small hand-made universes, worked out by hand.
#include "model/game_data.h"
#include "routes/nickname_hash.h"
#include "routes/travel_graph.h"
#include "routes/travel_plan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

SpaceObject object(std::string nickname, double x, double z, std::string archetype)
{
    SpaceObject o;
    o.nickname = std::move(nickname);
    o.x = x;
    o.z = z;
    o.archetype = std::move(archetype);
    return o;
}

SpaceObject dock(std::string nickname, double x, double z, std::string base)
{
    SpaceObject o = object(std::move(nickname), x, z, "station");
    o.dockWith = std::move(base);
    return o;
}

SpaceObject ring(std::string nickname, double x, double z, std::string next, std::string prev = "")
{
    SpaceObject o = object(std::move(nickname), x, z, "ring");
    o.nextRing = std::move(next);
    o.prevRing = std::move(prev);
    return o;
}

SpaceObject jump(std::string nickname, double x, double z, std::string archetype, std::string system,
                 std::string target)
{
    SpaceObject o = object(std::move(nickname), x, z, std::move(archetype));
    o.gotoSystem = std::move(system);
    o.gotoObject = std::move(target);
    return o;
}

void addSystem(TravelData& data, std::string nickname, std::vector<SpaceObject> objects)
{
    StarSystem system;
    system.nickname = nickname;
    for (SpaceObject& o : objects) {
        system.byNickname.emplace(lowerText(o.nickname), static_cast<uint32_t>(system.objects.size()));
        system.objects.push_back(std::move(o));
    }
    data.systemIndex.emplace(lowerText(nickname), static_cast<uint32_t>(data.systems.size()));
    data.systems.push_back(std::move(system));
}

// Sol: two docks 12 km apart with a 10 km lane between them (1 km from each), a gate and a hole
// to Vega 3 km either side of the first dock. Vega: the hole's end right by its dock, the gate's
// end 8.7 km off. Lost: a dock that nothing reaches. Bad data: a goto into a missing system, a
// goto to a missing object, a ring whose next ring is in another system.
TravelData universe()
{
    TravelData data;
    data.solars = {{"station", {false, true}}, {"ring", {false, false}}, {"gate", {true, false}}, {"hole", {false, false}}};
    addSystem(data, "Sol",
              {dock("Sol_dock1", 0, 0, "base1"), ring("Sol_ring1", 1000, 0, "sol_ring2"),
               ring("Sol_ring2", 11000, 0, "", "sol_ring1"), dock("Sol_dock2", 12000, 0, "base2"),
               jump("Sol_gate", 0, 3000, "gate", "Vega", "Vega_gate"),
               jump("Sol_hole", 0, -3000, "hole", "VEGA", "vega_HOLE"),
               jump("Sol_to_nowhere", 0, 100, "gate", "Nowhere", "x"),
               jump("Sol_to_nothing", 0, 100, "gate", "Vega", "no_such_object"),
               ring("Sol_lost_ring", 0, 50, "vega_gate")});
    addSystem(data, "Vega",
              {jump("Vega_gate", 0, 9000, "gate", "Sol", "Sol_gate"), jump("Vega_hole", 0, 0, "hole", "Sol", "Sol_hole"),
               dock("Vega_dock", 0, 300, "base3")});
    addSystem(data, "Lost", {dock("Lost_dock", 0, 0, "base4")});
    return data;
}

struct Trip {
    double seconds; // dock delay included
    int jumps;
    std::vector<LegKind> legs;
};

// The trip between two bases, or nothing when no path joins them.
std::optional<Trip> trip(const TravelData& data, const TravelSettings& settings, const char* from,
                         const char* fromSystem, const char* to, const char* toSystem)
{
    const CTravelGraph graph(data, settings);
    const auto a = graph.dockPoint(from, fromSystem);
    const auto b = graph.dockPoint(to, toSystem);
    if (!a || !b)
        return std::nullopt;
    CTravelGraph::Reach reach;
    graph.reach(*a, reach);
    if (!std::isfinite(reach.seconds[*b]))
        return std::nullopt;
    Trip trip{reach.seconds[*b] + settings.dock, reach.jumps[*b], {}};
    double sum = 0;
    for (const TravelLeg& leg : graph.legs(reach, *a, *b)) {
        trip.legs.push_back(leg.kind);
        sum += leg.seconds;
    }
    EXPECT_NEAR(sum + settings.dock, trip.seconds, 1e-9) << "the legs add up to the time";
    return trip;
}

TravelSettings with(void (*change)(TravelSettings&))
{
    TravelSettings settings;
    change(settings);
    return settings;
}

} // namespace

TEST(NicknameHash, GivesTheGamesIds)
{
    EXPECT_EQ(nicknameId("St01_to_St02_hole"), 2926089285u);
    EXPECT_EQ(nicknameId("Li01_to_Iw03"), 2963174661u);
    EXPECT_EQ(nicknameId("LI01_TO_IW03"), 2963174661u);
}

TEST(TravelGraph, TimesWorkedOutByHand)
{
    using K = LegKind;
    const TravelData data = universe();
    const struct {
        const char* name;
        TravelSettings settings;
        double seconds;
        std::vector<LegKind> legs;
    } cases[] = {
        // 1000/300 + 10 entry, 10000/1900 lane, 1000/300, + 20 dock; straight cruise would be 40 + 20.
        {"the lane when faster", TravelSettings{}, 1000.0 / 300 + 10 + 10000.0 / 1900 + 1000.0 / 300 + 20, {K::Cruise, K::Lane, K::Cruise}},
        {"cruise when the lane is slow", with([](TravelSettings& s) { s.lane = 200; }), 12000.0 / 300 + 20, {K::Cruise}},
        {"no entry delay", with([](TravelSettings& s) { s.laneEntry = 0; }), 1000.0 / 300 + 10000.0 / 1900 + 1000.0 / 300 + 20, {K::Cruise, K::Lane, K::Cruise}},
        {"an entry delay that outweighs the lane", with([](TravelSettings& s) { s.laneEntry = 30; }), 12000.0 / 300 + 20, {K::Cruise}},
    };
    for (const auto& c : cases) {
        const auto t = trip(data, c.settings, "base1", "sol", "base2", "sol");
        ASSERT_TRUE(t) << c.name;
        EXPECT_NEAR(t->seconds, c.seconds, 1e-9) << c.name;
        EXPECT_EQ(t->legs, c.legs) << c.name;
        EXPECT_EQ(t->jumps, 0) << c.name;
    }
}

TEST(TravelGraph, HolesGatesAndLocks)
{
    using K = LegKind;
    TravelData data = universe();
    // Through the hole: 3000/300, the jump, 300/300, the dock. Through the gate: 3000/300, the
    // jump, 8700/300, the dock.
    const double byHole = 10 + 15 + 1 + 20;
    const double byGate = 10 + 15 + 29 + 20;
    auto sol = [&](const TravelSettings& settings) { return trip(data, settings, "base1", "sol", "base3", "vega"); };

    auto t = sol({});
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->seconds, byHole, 1e-9);
    EXPECT_EQ(t->legs, (std::vector{K::Cruise, K::Jump, K::Cruise}));
    EXPECT_EQ(t->jumps, 1);

    t = sol(with([](TravelSettings& s) { s.gatesOnly = true; }));
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->seconds, byGate, 1e-9) << "the hole avoided";

    data.lockedIds.insert(nicknameId("SOL_GATE"));
    t = sol(with([](TravelSettings& s) { s.gatesOnly = true; }));
    EXPECT_FALSE(t) << "the locked gate is not used";
    t = sol(with([](TravelSettings& s) {
        s.gatesOnly = true;
        s.includeLocked = true;
    }));
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->seconds, byGate, 1e-9) << "and is used when asked";
    // Locked one way only: Vega's own gate still leads back.
    t = trip(data, with([](TravelSettings& s) { s.gatesOnly = true; }), "base3", "vega", "base1", "sol");
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->seconds, byGate, 1e-9);
}

TEST(TravelGraph, BadDataGivesNoPathInsteadOfAFault)
{
    const TravelData data = universe();
    EXPECT_FALSE(trip(data, {}, "base1", "sol", "base4", "lost")) << "an unreachable base";
    const CTravelGraph graph(data, {});
    EXPECT_FALSE(graph.dockPoint("base9", "sol")) << "a base without a dock point";
    EXPECT_FALSE(graph.dockPoint("base1", "vega")) << "a base looked for in another system";
    EXPECT_FALSE(graph.dockPoint("base1", "nowhere"));

    // Only connections whose target exists; a ring whose next ring is elsewhere has no lane.
    std::vector<std::string> links;
    for (const JumpLink& link : jumpLinks(data))
        links.push_back(data.systems[link.system].objects[link.object].nickname + (link.gate ? " gate" : " hole"));
    EXPECT_EQ(links, (std::vector<std::string>{"Sol_gate gate", "Sol_hole hole", "Vega_gate gate", "Vega_hole hole"}));
}

TEST(TravelGraph, ADockWithObjectComesBeforeTheBasesOwnObject)
{
    TravelData data;
    data.solars = {{"station", {false, true}}, {"platform", {false, false}}, {"arm", {false, true}}};
    SpaceObject platform = object("platform", 0, 0, "platform"); // not dockable: skipped
    platform.base = "base1";
    SpaceObject station = object("station", 0, 900, "station");
    station.base = "base1";
    SpaceObject arm = dock("arm", 0, 3000, "base1");
    arm.archetype = "arm";
    addSystem(data, "Sol", {platform, station, arm, dock("other", 0, 0, "base2")});
    const auto t = trip(data, {}, "base1", "sol", "base2", "sol");
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->seconds, 3000.0 / 300 + 20, 1e-9);
}

// A broken mod's lane may end at a dock: the search goes on from where the lane led, by cruise.
TEST(TravelGraph, ALaneEndingAtADockLeadsOnFromThere)
{
    using K = LegKind;
    TravelData data;
    data.solars = {{"station", {false, true}}, {"ring", {false, false}}};
    addSystem(data, "Sol",
              {dock("start", 0, 0, "base1"), ring("entry", 1000, 0, "lane_end"), dock("lane_end", 101000, 0, "base2"),
               dock("beyond", 102000, 0, "base3")});
    const double seconds = 1000.0 / 300 + 10 + 100000.0 / 1900 + 1000.0 / 300;
    const auto t = trip(data, {}, "base1", "sol", "base3", "sol");
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->seconds, seconds + 20, 1e-9);
    EXPECT_EQ(t->legs, (std::vector{K::Cruise, K::Lane, K::Cruise}));
    // The time inside the system, which the base-to-base times take, is the same.
    const CTravelGraph graph(data, {});
    EXPECT_NEAR(graph.insideSeconds(*graph.dockPoint("base1", "sol"), *graph.dockPoint("base3", "sol")), seconds, 1e-9);
}

namespace {

// One system: a dock, a lane of rings 5 km apart along x starting 1 km from it, a dock 1 km past
// the last ring, and holes to a second system whose dock sits by their ends.
TravelData longLaneAndHoles(int rings, int holes)
{
    TravelData data;
    data.solars = {{"station", {false, true}}, {"ring", {false, false}}, {"hole", {false, false}}};
    std::vector<SpaceObject> sol = {dock("first", 0, 0, "base1")};
    for (int i = 0; i < rings; ++i)
        sol.push_back(ring("ring" + std::to_string(i), 1000 + 5000.0 * i, 0, i + 1 < rings ? "ring" + std::to_string(i + 1) : "",
                           i ? "ring" + std::to_string(i - 1) : ""));
    sol.push_back(dock("last", 1000 + 5000.0 * (rings - 1) + 1000, 0, "base2"));
    std::vector<SpaceObject> vega = {dock("vega_dock", 0, 0, "base3")};
    for (int i = 0; i < holes; ++i) {
        const std::string n = std::to_string(i);
        sol.push_back(jump("hole" + n, -3000 - i, 0, "hole", "Vega", "back" + n));
        vega.push_back(jump("back" + n, 0, 600 + i, "hole", "Sol", "hole" + n));
    }
    addSystem(data, "Sol", std::move(sol));
    addSystem(data, "Vega", std::move(vega));
    return data;
}

} // namespace

// A long lane is ridden ring by ring; many holes are weighed against each other; both in far less
// than the square of their number (see the note on the routes bench).
TEST(TravelGraph, ALongLaneAndManyHoles)
{
    const TravelData data = longLaneAndHoles(2000, 500);
    const double lane = 1000.0 / 300 + 10 + 5000.0 * 1999 / 1900 + 1000.0 / 300 + 20;
    const auto t = trip(data, {}, "base1", "sol", "base2", "sol");
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->seconds, lane, 1e-6);
    EXPECT_EQ(t->legs.size(), 2001u) << "a cruise, 1999 lane legs, a cruise";
    // The nearest hole is hole0, 3 km off; its end 600 m from Vega's dock.
    const auto v = trip(data, {}, "base1", "sol", "base3", "vega");
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->seconds, 3000.0 / 300 + 15 + 600.0 / 300 + 20, 1e-9);
}

// A cancelled build stops before its end and leaves a graph that says so, and no stops.
TEST(TravelGraph, ACancelledBuildStopsIncomplete)
{
    const auto data = std::make_shared<const TravelData>(longLaneAndHoles(3000, 300));
    std::atomic<bool> cancel = false;
    EXPECT_TRUE(CTravelGraph(*data, {}, &cancel).complete());
    cancel = true;
    EXPECT_FALSE(CTravelGraph(*data, {}, &cancel).complete());
    const CGameData store;
    const TravelPlan plan(data, {}, store, &cancel);
    EXPECT_FALSE(plan.graph->complete());
    EXPECT_EQ(plan.times->stopCount(), 0u);
}

namespace {

// Two systems of over a hundred holes each, scattered, some at one point, some leading to the
// rings of three lanes, and a dock in each.
TravelData scatteredHoles(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> along(-60000, 60000);
    const auto somewhere = [&](std::string nickname, std::string archetype) {
        return random() % 8 == 0 ? object(std::move(nickname), 5000, -5000, std::move(archetype))
                                 : object(std::move(nickname), along(random), along(random), std::move(archetype));
    };
    TravelData data;
    data.solars = {{"station", {false, true}}, {"ring", {false, false}}, {"hole", {false, false}}};
    std::vector<SpaceObject> sides[2];
    const char* names[2] = {"Sol", "Vega"};
    for (int side = 0; side < 2; ++side) {
        sides[side].push_back(dock(std::string(names[side]) + "_dock", along(random), along(random), "base" + std::to_string(side)));
        for (int lane = 0; lane < 3; ++lane) {
            const double x = along(random), z = along(random), dx = along(random) / 8, dz = along(random) / 8;
            for (int i = 0; i < 6; ++i) {
                const std::string name = std::string(names[side]) + "_ring" + std::to_string(lane) + "_";
                sides[side].push_back(ring(name + std::to_string(i), x + dx * i, z + dz * i,
                                           i < 5 ? lowerText(name + std::to_string(i + 1)) : "",
                                           i ? lowerText(name + std::to_string(i - 1)) : ""));
            }
        }
    }
    for (int i = 0; i < 120; ++i) {
        const int side = i % 2;
        const std::string here = std::string(names[side]) + "_hole" + std::to_string(i);
        const std::string there = std::string(names[1 - side]) + "_hole" + std::to_string(i);
        const bool toRing = random() % 16 == 0;
        SpaceObject hole = somewhere(here, "hole");
        hole.gotoSystem = names[1 - side];
        hole.gotoObject = toRing ? std::string(names[1 - side]) + "_ring1_3" : there;
        sides[side].push_back(std::move(hole));
        if (!toRing) {
            SpaceObject back = somewhere(there, "hole");
            back.gotoSystem = names[side];
            back.gotoObject = here;
            sides[1 - side].push_back(std::move(back));
        }
    }
    addSystem(data, "Sol", std::move(sides[0]));
    addSystem(data, "Vega", std::move(sides[1]));
    return data;
}

// The search over the keys with every key's whole paths inside its system, as the graph does for
// a system of few keys.
CTravelGraph::Reach searchOverEveryPath(const CTravelGraph& graph, uint32_t from)
{
    const std::size_t n = graph.nodeCount();
    CTravelGraph::Reach out;
    out.seconds.assign(n, INFINITY);
    out.jumps.assign(n, 0);
    out.previous.assign(n, UINT32_MAX);
    out.byJump.assign(n, 0);
    std::vector<std::vector<uint32_t>> jumps(n);
    for (const auto& [a, b] : graph.allowedJumps())
        jumps[a].push_back(b);
    using Entry = std::tuple<double, int, uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    out.seconds[from] = 0;
    queue.emplace(0.0, 0, from);
    const auto relax = [&](uint32_t u, uint32_t to, double t, int j, bool jump) {
        if (t < out.seconds[to] || (t == out.seconds[to] && j < out.jumps[to])) {
            out.seconds[to] = t;
            out.jumps[to] = static_cast<uint16_t>(j);
            out.previous[to] = u;
            out.byJump[to] = jump;
            queue.emplace(t, j, to);
        }
    };
    while (!queue.empty()) {
        const auto [seconds, j, u] = queue.top();
        queue.pop();
        if (seconds > out.seconds[u] || (seconds == out.seconds[u] && j > out.jumps[u]))
            continue;
        if (u == from || out.byJump[u])
            for (uint32_t to = 0; to < n; ++to)
                if (to != u && graph.systemOf(to) == graph.systemOf(u) && std::isfinite(graph.insideSeconds(u, to)))
                    relax(u, to, seconds + graph.insideSeconds(u, to), j, false);
        for (uint32_t to : jumps[u])
            relax(u, to, seconds + graph.settings().jump, j + 1, true);
    }
    return out;
}

} // namespace

// Where a system has many keys, the search asks a tree of them for the nearest open one instead of
// going over every key's paths: the times, jumps and steps must stay the same, to the last bit.
TEST(TravelGraph, ManyKeysFindWhatEveryPathFinds)
{
    for (const unsigned seed : {1u, 2u}) {
        const TravelData data = scatteredHoles(seed);
        for (const TravelSettings& settings : {TravelSettings{}, with([](TravelSettings& s) {
                                                   s.lane = 250;
                                                   s.laneEntry = 0;
                                               })}) {
            const CTravelGraph graph(data, settings);
            ASSERT_GT(graph.nodeCount(), 200u);
            CTravelGraph::Reach reach;
            for (const uint32_t from : {*graph.dockPoint("base0", "sol"), *graph.dockPoint("base1", "vega"), 7u}) {
                graph.reach(from, reach);
                const CTravelGraph::Reach expected = searchOverEveryPath(graph, from);
                for (uint32_t k = 0; k < graph.nodeCount(); ++k) {
                    ASSERT_EQ(reach.seconds[k], expected.seconds[k]) << "seed " << seed << ", from " << from << " to " << k;
                    ASSERT_EQ(reach.jumps[k], expected.jumps[k]) << k;
                    ASSERT_EQ(reach.previous[k], expected.previous[k]) << k;
                }
            }
        }
    }
}
