#pragma once
#include "maps/map_point.h"
#include "routes/travel_graph.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

class CMapNames;

// What a map draws, without any drawing: marks and lines in the map's own units. A system's map
// is seen from above as the game's navigation map shows it: x to the right, z down, in metres.
// The universe's map puts each system at its place on the navigation map's grid, y down.

enum class MarkKind { System,
                      Sun,
                      Planet,
                      Base,
                      Gate,
                      Hole,
                      LaneRing,
                      Object };

struct MapMark {
    MarkKind kind;
    MapPoint at;
    std::string label{};      // empty: none
    int rank = 0;             // labels of a higher rank are placed first, and stay when others must go
    bool highlighted = false; // the selected base; a system of the route
    bool destination = false; // the route's end: its base, or the last system (highlighted too)
    bool locked = false;      // a locked gate
    bool dangling = false;    // a gate or hole whose system is not in the universe
    int routeStep = 0;        // a system's first place along the route, from 1 (0: not on it)
    std::string base{};       // the lowercased nickname of the base it stands for
    std::string target{};     // lowercased: where a gate or hole leads, or a system's own nickname
    std::string nickname{};   // the object's or system's, as written
};

enum class LineKind { Gate,
                      LockedGate,
                      OneWayGate, // open only from `from` to `to`: the gate back is locked
                      Hole,
                      Lane,
                      Route };

struct MapLine {
    LineKind kind;
    MapPoint from;
    MapPoint to;
    std::optional<MapPoint> via{}; // a curve pulled towards it, round marks in the way; none: straight
};

struct MapBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct MapScene {
    std::string title;
    std::string note;           // said in the middle of an empty map ("no objects")
    std::vector<MapLine> lines; // drawn first, in order
    std::vector<MapMark> marks; // drawn over the lines, in order
    // What the marks and lines cover; a point for an empty map.
    MapBounds bounds() const;
};

// The universe: each system with a place on the grid, a line per pair of systems joined by
// gates (a locked gate's line apart, a gate locked at one end only a one-way line) or holes, and
// the systems of the route in its order, the last its destination. A line that would run over another system's mark
// bends round it.
MapScene universeMap(const TravelData& data, const CMapNames& names, std::span<const TravelLeg> route = {});

// A system by its lowercased nickname (nothing when the universe lacks it): its objects, one mark
// per base, trade lanes as lines through their rings in order, the base highlighted (lowercased,
// empty: none), the legs of the route that run inside it and the base it ends at (lowercased,
// empty: none).
std::optional<MapScene> systemMap(const TravelData& data, const std::string& lowerSystem, const CMapNames& names,
                                  const std::string& lowerBase = {}, std::span<const TravelLeg> route = {},
                                  const std::string& lowerDestination = {});

// The systems a route passes through, in order, each once.
std::vector<uint32_t> routeSystems(std::span<const TravelLeg> route);
