#include "maps/map_scene.h"

#include "maps/line_bend.h"
#include "maps/map_names.h"
#include "routes/nickname_hash.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace {

// Label ranks: what a reader looks for first keeps its label when labels crowd.
constexpr int kRankHighlighted = 100;
constexpr int kRankSystem = 50;
constexpr int kRankBase = 40;
constexpr int kRankJump = 30;
constexpr int kRankSun = 25;
constexpr int kRankPlanet = 20;
// How far the universe's lines keep from the marks of systems they do not join, as a part of the
// map's width or height: the marks' size when the map is fitted to a window.
constexpr double kClearance = 0.02;
// How far a second line between the same two systems curves off the first, as a part of its length.
constexpr double kSecondJoinPull = 0.12;

SolarKind kindOf(const TravelData& data, const SpaceObject& object)
{
    const SolarArchetype* archetype = data.archetypeOf(object);
    return archetype ? archetype->kind : SolarKind::Other;
}

bool isRing(const TravelData& data, const SpaceObject& object)
{
    return !object.nextRing.empty() || !object.prevRing.empty() || kindOf(data, object) == SolarKind::LaneRing;
}

MapPoint placeOf(const SpaceObject& object) { return {object.x, object.z}; }

// The object each base of the system is drawn at: the first that names it with base= and is not
// a docking ring, else the first that names it at all.
std::unordered_map<uint32_t, std::string> baseObjects(const TravelData& data, const StarSystem& system)
{
    std::unordered_map<std::string, uint32_t> chosen;
    std::unordered_map<std::string, bool> settled;
    for (uint32_t o = 0; o < system.objects.size(); ++o) {
        const SpaceObject& object = system.objects[o];
        for (const std::string* base : {&object.base, &object.dockWith}) {
            if (base->empty() || settled[*base])
                continue;
            const bool own = base == &object.base && kindOf(data, object) != SolarKind::DockingRing;
            if (own || !chosen.contains(*base))
                chosen[*base] = o;
            settled[*base] = own;
        }
    }
    std::unordered_map<uint32_t, std::string> byObject;
    for (auto& [base, object] : chosen)
        byObject.emplace(object, base);
    return byObject;
}

// Each lane once, ring after ring from its first (a ring no other ring names as its next or its
// previous), then any ring left over (a lane that closes on itself). Files may give only one of
// the two directions.
void addLanes(const StarSystem& system, const std::vector<uint8_t>& ring, std::vector<MapLine>& lines)
{
    const auto indexOf = [&](const SpaceObject* object) { return static_cast<uint32_t>(object - system.objects.data()); };
    std::vector<uint8_t> follows(system.objects.size(), 0);
    for (uint32_t o = 0; o < system.objects.size(); ++o)
        if (const SpaceObject* next = ring[o] ? system.find(system.objects[o].nextRing) : nullptr)
            follows[indexOf(next)] = 1;
    std::vector<uint8_t> visited(system.objects.size(), 0);
    auto walk = [&](uint32_t start) {
        uint32_t at = start;
        visited[at] = 1;
        for (;;) {
            const SpaceObject* next = system.find(system.objects[at].nextRing);
            if (!next)
                return;
            const uint32_t index = indexOf(next);
            lines.push_back({LineKind::Lane, placeOf(system.objects[at]), placeOf(*next)});
            if (visited[index])
                return;
            visited[index] = 1;
            at = index;
        }
    };
    for (uint32_t o = 0; o < system.objects.size(); ++o)
        if (ring[o] && !follows[o] && !system.find(system.objects[o].prevRing))
            walk(o);
    for (uint32_t o = 0; o < system.objects.size(); ++o)
        if (ring[o] && !visited[o])
            walk(o);
}

MapMark objectMark(const TravelData& data, const SpaceObject& object, const CMapNames& names)
{
    MapMark mark{MarkKind::Object, placeOf(object)};
    mark.nickname = object.nickname;
    const SolarKind kind = kindOf(data, object);
    if (!object.gotoSystem.empty()) {
        const bool gate = kind == SolarKind::JumpGate || (data.archetypeOf(object) && data.archetypeOf(object)->gate);
        mark.kind = gate ? MarkKind::Gate : MarkKind::Hole;
        mark.target = lowerText(object.gotoSystem);
        mark.dangling = !data.system(mark.target);
        mark.label = mark.dangling ? object.gotoSystem : names.system(object.gotoSystem);
        mark.locked = gate && data.lockedIds.contains(nicknameId(object.nickname));
        mark.rank = kRankJump;
    } else if (kind == SolarKind::Sun || kind == SolarKind::Planet) {
        mark.kind = kind == SolarKind::Sun ? MarkKind::Sun : MarkKind::Planet;
        mark.label = names.object(object.idsName);
        mark.rank = kind == SolarKind::Sun ? kRankSun : kRankPlanet;
    } else if (isRing(data, object)) {
        mark.kind = MarkKind::LaneRing;
    }
    return mark;
}

} // namespace

MapBounds MapScene::bounds() const
{
    bool any = false;
    MapBounds box;
    auto take = [&](const MapPoint& p) {
        if (!any) {
            box = {p.x, p.y, p.x, p.y};
            any = true;
            return;
        }
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    };
    for (const MapLine& line : lines) {
        take(line.from);
        take(line.to);
        if (line.via) // the curve stays within the triangle of its three points
            take(*line.via);
    }
    for (const MapMark& mark : marks)
        take(mark.at);
    return box;
}

std::vector<uint32_t> routeSystems(std::span<const TravelLeg> route)
{
    std::vector<uint32_t> systems;
    auto add = [&](uint32_t system) {
        if (systems.empty() || systems.back() != system)
            systems.push_back(system);
    };
    for (const TravelLeg& leg : route) {
        add(leg.system);
        if (leg.kind == LegKind::Jump)
            add(leg.toSystem);
    }
    return systems;
}

MapScene universeMap(const TravelData& data, const CMapNames& names, std::span<const TravelLeg> route)
{
    MapScene scene;
    scene.title = "Universe";
    auto gridOf = [&](uint32_t s) { return MapPoint{data.systems[s].gridX, data.systems[s].gridY}; };

    // One line per pair of systems and way: a gate is open in a direction when a gate of that
    // side is not locked; open both ways a gate's line, neither a locked gate's, one a one-way line.
    struct Join {
        bool open[2] = {false, false}; // from the lower system's index, from the higher's
    };
    std::map<std::tuple<uint32_t, uint32_t, bool>, Join> joins;
    for (const JumpLink& link : jumpLinks(data)) {
        if (link.system == link.toSystem || !data.systems[link.system].placed || !data.systems[link.toSystem].placed)
            continue;
        Join& join = joins[std::tuple(std::min(link.system, link.toSystem), std::max(link.system, link.toSystem), link.gate)];
        join.open[link.system > link.toSystem] |= !link.locked;
    }
    std::vector<MapPoint> places;
    MapScene systemsOnly;
    for (uint32_t s = 0; s < data.systems.size(); ++s)
        if (data.systems[s].placed) {
            places.push_back(gridOf(s));
            systemsOnly.marks.push_back({MarkKind::System, gridOf(s)});
        }
    const MapBounds box = systemsOnly.bounds();
    const double clearance = kClearance * std::max(box.right - box.left, box.bottom - box.top);
    std::map<std::pair<uint32_t, uint32_t>, std::optional<MapPoint>> bends;
    const auto bendOf = [&](uint32_t a, uint32_t b) {
        const auto key = std::pair(std::min(a, b), std::max(a, b));
        if (!bends.contains(key))
            bends[key] = bendAround(gridOf(key.first), gridOf(key.second), places, clearance);
        return bends[key];
    };
    // A second join of the same two systems (a hole beside the gates) curves off the first.
    std::map<std::pair<uint32_t, uint32_t>, int> drawn;
    for (const auto& [key, join] : joins) {
        const auto& [a, b, gate] = key;
        MapLine line{LineKind::Hole, gridOf(a), gridOf(b), bendOf(a, b)};
        if (const int earlier = drawn[std::pair(a, b)]++; earlier > 0 && !line.via) {
            const int step = (earlier + 1) / 2; // 1, 1, 2, 2, ...: each pair of lines further out
            line.via = sideBend(line.from, line.to, kSecondJoinPull * (earlier % 2 ? 1 : -1) * step);
        }
        if (gate && join.open[0] && join.open[1])
            line.kind = LineKind::Gate;
        else if (gate && !join.open[0] && !join.open[1])
            line.kind = LineKind::LockedGate;
        else if (gate) {
            line.kind = LineKind::OneWayGate;
            if (join.open[1])
                std::swap(line.from, line.to);
        }
        scene.lines.push_back(line);
    }

    std::vector<uint32_t> path = routeSystems(route);
    std::erase_if(path, [&](uint32_t s) { return s >= data.systems.size(); });
    for (std::size_t i = 1; i < path.size(); ++i)
        if (data.systems[path[i - 1]].placed && data.systems[path[i]].placed) {
            // Along the same curve as the jump's line: the bend is the same whichever way it runs.
            MapLine line{LineKind::Route, gridOf(path[i - 1]), gridOf(path[i]), bendOf(path[i - 1], path[i])};
            scene.lines.push_back(line);
        }

    for (uint32_t s = 0; s < data.systems.size(); ++s) {
        const StarSystem& system = data.systems[s];
        if (!system.placed)
            continue;
        MapMark mark{MarkKind::System, gridOf(s)};
        mark.nickname = system.nickname;
        mark.target = lowerText(system.nickname);
        mark.label = names.system(system.nickname);
        mark.rank = kRankSystem;
        const auto step = std::find(path.begin(), path.end(), s);
        if (step != path.end()) {
            mark.routeStep = static_cast<int>(step - path.begin()) + 1;
            mark.label = std::to_string(mark.routeStep) + ". " + mark.label;
            mark.highlighted = true;
            mark.destination = path.size() > 1 && s == path.back();
            mark.rank += kRankHighlighted;
        }
        scene.marks.push_back(std::move(mark));
    }
    if (scene.marks.empty())
        scene.note = "no systems";
    return scene;
}

std::optional<MapScene> systemMap(const TravelData& data, const std::string& lowerSystem, const CMapNames& names,
                                  const std::string& lowerBase, std::span<const TravelLeg> route,
                                  const std::string& lowerDestination)
{
    const auto index = data.systemIndex.find(lowerSystem);
    if (index == data.systemIndex.end())
        return std::nullopt;
    const StarSystem& system = data.systems[index->second];
    MapScene scene;
    scene.title = names.system(system.nickname);

    std::vector<uint8_t> ring(system.objects.size(), 0);
    for (uint32_t o = 0; o < system.objects.size(); ++o)
        ring[o] = isRing(data, system.objects[o]);
    addLanes(system, ring, scene.lines);
    for (const TravelLeg& leg : route)
        if (leg.system == index->second && leg.kind != LegKind::Jump && leg.from < system.objects.size() &&
            leg.to < system.objects.size())
            scene.lines.push_back({LineKind::Route, placeOf(system.objects[leg.from]), placeOf(system.objects[leg.to])});

    const std::unordered_map<uint32_t, std::string> bases = baseObjects(data, system);
    // Small marks first, so that the marks that matter are drawn over them.
    std::vector<MapMark> marks;
    for (uint32_t o = 0; o < system.objects.size(); ++o) {
        MapMark mark = objectMark(data, system.objects[o], names);
        if (const auto base = bases.find(o); base != bases.end() && mark.kind != MarkKind::Gate && mark.kind != MarkKind::Hole) {
            if (mark.kind != MarkKind::Planet)
                mark.kind = MarkKind::Base;
            mark.base = base->second;
            mark.label = names.baseName(base->second);
            mark.rank = kRankBase;
            if (base->second == lowerBase || base->second == lowerDestination) {
                mark.highlighted = true;
                mark.destination = base->second == lowerDestination;
                mark.rank += kRankHighlighted;
            }
        }
        marks.push_back(std::move(mark));
    }
    std::stable_sort(marks.begin(), marks.end(), [](const MapMark& a, const MapMark& b) {
        return (a.kind == MarkKind::LaneRing || a.kind == MarkKind::Object) >
               (b.kind == MarkKind::LaneRing || b.kind == MarkKind::Object);
    });
    scene.marks = std::move(marks);
    if (scene.marks.empty())
        scene.note = "no objects";
    return scene;
}
