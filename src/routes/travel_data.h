#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What the travel between bases is made of, as read from the install beside the store (the
// cache file holds none of it). Nicknames are kept as written for showing and lowercased for
// matching; every lookup goes through the lowercased form.

struct SpaceObject {
    std::string nickname; // as written
    double x = 0, y = 0, z = 0;
    std::string archetype; // lowercased, as the keys below
    std::string base;
    std::string dockWith;
    std::string nextRing;
    std::string prevRing;
    std::string gotoSystem; // as written
    std::string gotoObject; // as written
    uint32_t idsName = 0;   // its name in the resource libraries (0: none)
};

struct StarSystem {
    std::string nickname; // as written in the universe file
    // Its place on the navigation map's grid (universe file's pos = x, y), when it has one.
    bool placed = false;
    double gridX = 0, gridY = 0;
    // In file order: the first object of each nickname that has a position.
    std::vector<SpaceObject> objects;
    std::unordered_map<std::string, uint32_t> byNickname;

    const SpaceObject* find(const std::string& lowerNickname) const;
};

// What a solar archetype's type makes of its objects on a map.
enum class SolarKind { Other,
                       Sun,
                       Planet,
                       Station,
                       DockingRing,
                       JumpGate,
                       JumpHole,
                       LaneRing };

struct SolarArchetype {
    bool gate = false;     // type JUMP_GATE or AIRLOCK_GATE: a jump object of it is a gate, else a hole
    bool dockable = false; // a player docks at it: its docking sphere is a berth or a ring
    SolarKind kind = SolarKind::Other;
};

struct TravelData {
    std::vector<StarSystem> systems; // in the order of the universe files
    std::unordered_map<std::string, uint32_t> systemIndex;
    std::unordered_map<std::string, SolarArchetype> solars;
    // Ids of the objects initialworld.ini locks.
    std::unordered_set<uint32_t> lockedIds;
    // A commodity's volume by its lowercased nickname, as written.
    std::unordered_map<std::string, float> volumes;

    const StarSystem* system(const std::string& lowerNickname) const;
    // The archetype of an object; null when the solar files do not have it.
    const SolarArchetype* archetypeOf(const SpaceObject& object) const;
    // What one unit of the commodity takes in a hold: 1 when the files say nothing, and for 0 or
    // less (the game's own files give mission cargo 0).
    float volumeOf(const std::string& lowerNickname) const;
};

// Nicknames are matched lowercased (ASCII letters only).
std::string lowerText(std::string_view text);
