// The maps of the sample install: what is drawn where, with which label.
#include "loading/tools.h"
#include "maps/line_bend.h"
#include "maps/map_names.h"
#include "maps/map_scene.h"
#include "model/game_data.h"
#include "routes/nickname_hash.h"
#include "routes/travel_plan.h"
#include "routes/travel_reader.h"
#include "support/test_support.h"
#include "views/route_leg_list.h"
#include "views/tools_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

class SampleMaps : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
        data = std::make_shared<const TravelData>(readTravelData(sampleInstall(), nullptr));
        mapNames = std::make_unique<CMapNames>(store, *names);
    }
    MapScene system(const std::string& lowerSystem, const std::string& base = {},
                    std::span<const TravelLeg> route = {})
    {
        std::optional<MapScene> scene = systemMap(*data, lowerSystem, *mapNames, base, route);
        EXPECT_TRUE(scene);
        return scene ? *scene : MapScene{};
    }
    // The legs from one base to another with the default settings (the locked gate closed).
    std::vector<TravelLeg> path(const std::string& from, const std::string& to)
    {
        plan = std::make_shared<const TravelPlan>(data, TravelSettings{}, store);
        CFLRouteLegLst legs(store, *names);
        legs.setPlan(plan);
        EXPECT_TRUE(legs.showPath(*mapNames->base(from), *mapNames->base(to)));
        return legs.legs();
    }
    static const MapMark* mark(const MapScene& scene, const std::string& nickname)
    {
        const auto found = std::find_if(scene.marks.begin(), scene.marks.end(),
                                        [&](const MapMark& m) { return m.nickname == nickname; });
        return found == scene.marks.end() ? nullptr : &*found;
    }
    static std::vector<const MapLine*> lines(const MapScene& scene, LineKind kind)
    {
        std::vector<const MapLine*> out;
        for (const MapLine& line : scene.lines)
            if (line.kind == kind)
                out.push_back(&line);
        return out;
    }

    CGameData store;
    CTools tools{store};
    std::unique_ptr<INameSource> names = makeNameSource(tools);
    std::shared_ptr<const TravelData> data;
    std::shared_ptr<const TravelPlan> plan;
    std::unique_ptr<CMapNames> mapNames;
};

} // namespace

TEST_F(SampleMaps, TheUniverseDrawsEachSystemOnTheGridAndEachJoinOnce)
{
    const MapScene universe = universeMap(*data, *mapNames);
    ASSERT_EQ(universe.marks.size(), 2u);
    const MapMark* prime = mark(universe, "MX01");
    const MapMark* drift = mark(universe, "mx02");
    ASSERT_TRUE(prime && drift);
    EXPECT_EQ(prime->kind, MarkKind::System);
    EXPECT_EQ(prime->at, (MapPoint{1, 2}));
    EXPECT_EQ(drift->at, (MapPoint{3, 2}));
    EXPECT_EQ(prime->label, "Meridian Prime");
    EXPECT_EQ(drift->label, "Outer Drift");
    EXPECT_EQ(drift->target, "mx02");
    // Gates both ways make one line, locked at one end: open only from Outer Drift; the holes
    // another; the hole to the system cut from the universe none.
    ASSERT_EQ(universe.lines.size(), 2u);
    ASSERT_EQ(lines(universe, LineKind::OneWayGate).size(), 1u);
    EXPECT_EQ(lines(universe, LineKind::OneWayGate)[0]->from, drift->at);
    EXPECT_EQ(lines(universe, LineKind::OneWayGate)[0]->to, prime->at);
    ASSERT_EQ(lines(universe, LineKind::Hole).size(), 1u);
    EXPECT_EQ(lines(universe, LineKind::Hole)[0]->from, (MapPoint{1, 2}));
    EXPECT_EQ(lines(universe, LineKind::Hole)[0]->to, (MapPoint{3, 2}));
    // The two lines between the same systems do not cover each other: the second curves off.
    EXPECT_FALSE(lines(universe, LineKind::Hole)[0]->via);
    EXPECT_TRUE(lines(universe, LineKind::OneWayGate)[0]->via);
}

TEST_F(SampleMaps, ASystemIsSeenFromAboveWithItsBasesJumpsAndLanes)
{
    const MapScene prime = system("mx01");
    EXPECT_EQ(prime.title, "Meridian Prime");
    EXPECT_TRUE(prime.note.empty());

    // x to the right, z down; one mark per base, at its station, named from the resources.
    const MapMark* station = mark(prime, "MX01_01");
    ASSERT_TRUE(station);
    EXPECT_EQ(station->kind, MarkKind::Base);
    EXPECT_EQ(station->at, (MapPoint{-2000, 4000}));
    EXPECT_EQ(station->label, "Meridian Station");
    EXPECT_EQ(station->base, "mx01_01_base");
    std::vector<std::string> bases;
    for (const MapMark& m : prime.marks)
        if (!m.base.empty())
            bases.push_back(m.base);
    std::sort(bases.begin(), bases.end());
    EXPECT_EQ(bases, (std::vector<std::string>{"mx01_01_base", "mx01_02_base"}));
    EXPECT_FALSE(mark(prime, "MX01_01_dock_ring")) << "an object without a position is left out";

    // Gates and holes name the system they lead to; a locked gate is marked; a hole to a
    // system the universe lacks dangles with its target's name.
    const MapMark* gate = mark(prime, "MX01_to_MX02");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->kind, MarkKind::Gate);
    EXPECT_EQ(gate->label, "Outer Drift");
    EXPECT_EQ(gate->target, "mx02");
    EXPECT_TRUE(gate->locked);
    const MapMark* hole = mark(prime, "MX01_to_MX02_hole");
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->kind, MarkKind::Hole);
    EXPECT_FALSE(hole->locked);
    EXPECT_FALSE(hole->dangling);
    const MapMark* cut = mark(prime, "MX01_to_MX09_hole");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->dangling);
    EXPECT_EQ(cut->label, "mx09");

    // The sun and the planet are discs; the planet has no name of its own.
    const MapMark* sun = mark(prime, "MX01_sun");
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->kind, MarkKind::Sun);
    EXPECT_EQ(sun->label, "Meridian Sun");
    const MapMark* planet = mark(prime, "MX01_planet_ice");
    ASSERT_TRUE(planet);
    EXPECT_EQ(planet->kind, MarkKind::Planet);
    EXPECT_TRUE(planet->label.empty());

    // The lane runs through its four rings in order.
    const auto lane = lines(prime, LineKind::Lane);
    ASSERT_EQ(lane.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lane[i]->from, (MapPoint{i * 10000.0, 6000}));
        EXPECT_EQ(lane[i]->to, (MapPoint{(i + 1) * 10000.0, 6000}));
    }
    EXPECT_EQ(mark(prime, "MX01_Trade_Lane_Ring_2")->kind, MarkKind::LaneRing);
    EXPECT_TRUE(mark(prime, "MX01_Trade_Lane_Ring_2")->label.empty());
}

TEST_F(SampleMaps, TheSelectedBaseIsHighlightedInItsSystem)
{
    const MapScene drift = system("mx02", "mx02_02_base");
    for (const MapMark& m : drift.marks)
        EXPECT_EQ(m.highlighted, m.base == "mx02_02_base") << m.nickname;
    const MapMark* depot = mark(drift, "MX02_02");
    ASSERT_TRUE(depot);
    EXPECT_EQ(depot->label, "Haven Depot");
    EXPECT_GT(depot->rank, mark(drift, "MX02_01")->rank) << "its label is placed first";
    EXPECT_FALSE(mark(drift, "MX02_02_dock_arm")->highlighted) << "the base has one mark, at its station";
}

TEST_F(SampleMaps, ARoutesLegsAreDrawnThroughItsSystems)
{
    const std::vector<TravelLeg> route = path("mx01_02_base", "mx02_02_base");
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(routeSystems(route), (std::vector<uint32_t>{0, 1}));

    const MapScene universe = universeMap(*data, *mapNames, route);
    const auto drawn = lines(universe, LineKind::Route);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->from, (MapPoint{1, 2}));
    EXPECT_EQ(drawn[0]->to, (MapPoint{3, 2}));
    EXPECT_EQ(mark(universe, "MX01")->routeStep, 1);
    EXPECT_EQ(mark(universe, "mx02")->routeStep, 2);
    EXPECT_EQ(mark(universe, "mx02")->label, "2. Outer Drift");
    EXPECT_TRUE(mark(universe, "MX01")->highlighted);
    // The destination stands out: the last system, and in its system the base.
    EXPECT_FALSE(mark(universe, "MX01")->destination);
    EXPECT_TRUE(mark(universe, "mx02")->destination);
    const std::optional<MapScene> drift = systemMap(*data, "mx02", *mapNames, {}, route, "mx02_02_base");
    ASSERT_TRUE(drift);
    for (const MapMark& m : drift->marks)
        EXPECT_EQ(m.destination, m.base == "mx02_02_base") << m.nickname;
    EXPECT_TRUE(mark(*drift, "MX02_02")->highlighted);

    // In each system, the legs that run inside it, end to end, from the base to the way out.
    for (const auto& [name, index] : {std::pair("mx01", 0u), std::pair("mx02", 1u)}) {
        const MapScene scene = system(name, {}, route);
        const auto legs = lines(scene, LineKind::Route);
        std::size_t inside = 0;
        for (const TravelLeg& leg : route)
            inside += leg.system == index && leg.kind != LegKind::Jump;
        ASSERT_EQ(legs.size(), inside) << name;
        ASSERT_FALSE(legs.empty());
        for (std::size_t i = 1; i < legs.size(); ++i)
            EXPECT_EQ(legs[i]->from, legs[i - 1]->to) << name;
    }
    const MapScene prime = system("mx01", {}, route);
    EXPECT_EQ(lines(prime, LineKind::Route).front()->from, mark(prime, "MX01_02")->at);
    EXPECT_EQ(lines(prime, LineKind::Route).back()->to, mark(prime, "MX01_to_MX02_hole")->at)
        << "the locked gate is closed with the default settings";
}

TEST_F(SampleMaps, BadDataIsDrawnAsFarAsItGoes)
{
    EXPECT_FALSE(systemMap(*data, "mx09", *mapNames)) << "a system the universe lacks has no map";

    TravelData broken = *data;
    broken.systems[1].objects.clear();
    broken.systems[1].byNickname.clear();
    broken.systems[0].placed = false;
    const std::optional<MapScene> empty = systemMap(broken, "mx02", *mapNames);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->title, "Outer Drift");
    EXPECT_EQ(empty->note, "no objects");
    EXPECT_TRUE(empty->marks.empty());
    const MapScene universe = universeMap(broken, *mapNames);
    ASSERT_EQ(universe.marks.size(), 1u) << "a system without a place on the grid is left out";
    EXPECT_TRUE(universe.lines.empty());

    // A lane whose rings name only their next is still drawn once, in order.
    for (SpaceObject& object : broken.systems[0].objects)
        object.prevRing.clear();
    const std::optional<MapScene> prime = systemMap(broken, "mx01", *mapNames);
    ASSERT_TRUE(prime);
    const auto lane = lines(*prime, LineKind::Lane);
    ASSERT_EQ(lane.size(), 3u);
    EXPECT_EQ(lane[0]->from, (MapPoint{0, 6000}));
    EXPECT_EQ(lane[2]->to, (MapPoint{30000, 6000}));
}

namespace {

// Systems on the grid: a, b, c in a row, d and e below: a gate a-b, a locked gate a-c that
// passes b, gates c-d locked at c, d-e locked at both ends.
TravelData systemsInARow()
{
    TravelData data;
    data.solars["gate"] = SolarArchetype{true, false, SolarKind::JumpGate};
    const char* const names[] = {"a", "b", "c", "d", "e"};
    const MapPoint places[] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}};
    for (int i = 0; i < 5; ++i) {
        StarSystem system;
        system.nickname = names[i];
        system.placed = true;
        system.gridX = places[i].x;
        system.gridY = places[i].y;
        data.systemIndex[names[i]] = static_cast<uint32_t>(data.systems.size());
        data.systems.push_back(std::move(system));
    }
    const auto gate = [&](int from, int to, bool locked) {
        StarSystem& system = data.systems[from];
        SpaceObject object;
        object.nickname = std::string(names[from]) + "_to_" + names[to];
        object.archetype = "gate";
        object.gotoSystem = names[to];
        object.gotoObject = std::string(names[to]) + "_to_" + names[from];
        system.byNickname[object.nickname] = static_cast<uint32_t>(system.objects.size());
        system.objects.push_back(object);
        if (locked)
            data.lockedIds.insert(nicknameId(object.nickname));
    };
    gate(0, 1, false), gate(1, 0, false);
    gate(0, 2, true), gate(2, 0, true);
    gate(2, 3, true), gate(3, 2, false);
    gate(3, 4, true), gate(4, 3, true);
    return data;
}

double distanceToLine(const MapLine& line, MapPoint point)
{
    double nearest = 1e9;
    for (int i = 0; i <= 100; ++i) {
        const MapPoint at = line.via ? curvePoint(line.from, *line.via, line.to, i / 100.0)
                                     : MapPoint{line.from.x + (line.to.x - line.from.x) * i / 100.0,
                                                line.from.y + (line.to.y - line.from.y) * i / 100.0};
        nearest = std::min(nearest, std::hypot(at.x - point.x, at.y - point.y));
    }
    return nearest;
}

} // namespace

TEST(UniverseLines, LinesBendRoundSystemsTheyDoNotJoinAndOneWayGatesHaveADirection)
{
    const TravelData data = systemsInARow();
    CGameData store;
    CTools tools{store};
    const std::unique_ptr<INameSource> names = makeNameSource(tools);
    const CMapNames mapNames(store, *names);
    TravelLeg jump{};
    jump.kind = LegKind::Jump;
    jump.system = 0;
    jump.toSystem = 2;
    const TravelLeg route[] = {jump};
    const MapScene universe = universeMap(data, mapNames, route);
    const auto find = [&](LineKind kind, MapPoint from, MapPoint to) -> const MapLine* {
        for (const MapLine& line : universe.lines)
            if (line.kind == kind && line.from == from && line.to == to)
                return &line;
        return nullptr;
    };
    const MapLine* open = find(LineKind::Gate, {0, 0}, {1, 0});
    const MapLine* locked = find(LineKind::LockedGate, {0, 0}, {2, 0});
    const MapLine* oneWay = find(LineKind::OneWayGate, {1, 1}, {2, 0}); // open only from d
    const MapLine* closed = find(LineKind::LockedGate, {1, 1}, {2, 1});
    ASSERT_TRUE(open && locked && oneWay && closed);
    EXPECT_EQ(universe.lines.size(), 5u) << "the four joins and the route";

    // The locked line a-c keeps off b's mark, so the open line a-b shows as it is; a line with
    // nothing in its way stays straight.
    EXPECT_FALSE(open->via);
    EXPECT_FALSE(oneWay->via);
    ASSERT_TRUE(locked->via);
    EXPECT_GE(distanceToLine(*locked, {1, 0}), 0.02 * 2 * 0.99);
    // The route from a to c follows the same curve, and the map's bounds hold it.
    const MapLine* routeLine = find(LineKind::Route, {0, 0}, {2, 0});
    ASSERT_TRUE(routeLine);
    EXPECT_EQ(routeLine->via, locked->via);
    const MapBounds box = universe.bounds();
    EXPECT_LE(box.top, locked->via->y);
    EXPECT_GE(box.bottom, locked->via->y);
}
