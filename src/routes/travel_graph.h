#pragma once
#include "routes/key_tree.h"
#include "routes/travel_data.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Speeds in metres per second, delays in seconds. Settings take speeds above 0 up to kMostSpeed and
// delays from 0 to kMostDelay, so that every time of a real universe stays a finite number.
constexpr double kMostSpeed = 1e6;
constexpr double kMostDelay = 86400; // a day
struct TravelSettings {
    double cruise = 300;
    double lane = 1900;
    double laneEntry = 10;
    double jump = 15;
    double dock = 20;
    bool gatesOnly = false;     // holes lead nowhere
    bool includeLocked = false; // locked gates lead where they go
};

enum class LegKind { Cruise,
                     Lane,
                     Jump };

// One step of a path: from an object of a system to another object (of the goto's system for
// a jump; a jump has no distance).
struct TravelLeg {
    uint32_t system;
    uint32_t from;
    uint32_t toSystem;
    uint32_t to;
    LegKind kind;
    double distance;
    double seconds;
};

// A jump object whose goto names an object that exists.
struct JumpLink {
    uint32_t system;
    uint32_t object;
    uint32_t toSystem;
    uint32_t toObject;
    bool gate;
    bool locked;
};
std::vector<JumpLink> jumpLinks(const TravelData& data);

// The travel model over the systems: every jump object, trade-lane ring and dock point is a
// node; in a system any node reaches any other by cruise (plus the lane entry into a ring), save
// that a ship on a lane never cruises to another ring of the same lane; a ring reaches its
// neighbours by lane, a jump object its goto by jump. The search between systems runs over the
// nodes that start or end travel (docks and jump ends: the keys). In a system of a few keys the
// paths from each key to every node are worked out once. In a system of many keys (thousands of
// holes) that would take the square of their number: there each key keeps only its times to the
// lanes' nodes, and the search asks a tree of the keys for the nearest one still open.
class CTravelGraph {
public:
    // Stops early, incomplete, once cancel is set.
    CTravelGraph(const TravelData& data, const TravelSettings& settings, const std::atomic<bool>* cancel = nullptr);

    // Whether every system was worked out; nothing else may be asked of a graph that was not.
    bool complete() const { return complete_; }

    const TravelData& data() const { return data_; }
    const TravelSettings& settings() const { return settings_; }

    // The dock point of a base of the system: the first object docked with it (dock_with) that a
    // player can dock at, else the first such object of the base (base); nothing when it has none.
    std::optional<uint32_t> dockPoint(const std::string& lowerBase, const std::string& lowerSystem) const;

    // The shortest times from one dock point or jump end to all of them.
    struct Reach {
        std::vector<double> seconds; // infinity where unreachable
        std::vector<uint16_t> jumps;
        std::vector<uint32_t> previous;
        std::vector<uint8_t> byJump; // the step into the node was a jump

        // The search's own state, kept to be reused by the next search. A scanner is a key the
        // search entered a system of many keys by (or a lane's node it rides to from there),
        // offering its cruise to the nearest open key.
        struct Scanner {
            double x, y, z;
            double offset; // the time from the key to here
            double base;   // the time to the key
            uint32_t system, from, order;
            uint16_t jumps;
        };
        std::vector<uint8_t> settled;
        std::vector<double> bound; // by box of the key trees: the most time an open key of it has
        std::vector<Scanner> scanners;
    };
    void reach(uint32_t from, Reach& out) const;
    // The legs of the shortest path to a node that reach found reachable.
    std::vector<TravelLeg> legs(const Reach& reach, uint32_t from, uint32_t to) const;

    // The nodes by number: their system, the shortest time between two of one system without
    // leaving it (infinity across systems; worked out on each call in a system of many keys), and
    // the jumps these settings allow (from, to).
    std::size_t nodeCount() const { return keys_.size(); }
    uint32_t systemOf(uint32_t node) const { return keys_[node].system; }
    double insideSeconds(uint32_t from, uint32_t to) const;
    const std::vector<std::pair<uint32_t, uint32_t>>& allowedJumps() const { return jumps_; }

private:
    // A system's nodes (its objects that take part in travel), and for each of its keys (the
    // nodes travel starts or ends at) the shortest paths inside the system: to every node in a
    // system of few keys, to the exits in one of many.
    struct Local {
        bool many = false; // keys enough to take the tree
        std::vector<uint32_t> objects;
        std::vector<uint32_t> nodeOf; // by object, none for an object that is no node
        std::vector<uint8_t> ring;
        std::vector<std::vector<uint32_t>> lanes; // each ring's lane neighbours
        std::vector<uint32_t> laneOf;             // the lane (chain of rings) of each ring, else none
        std::vector<uint32_t> plain;              // the nodes that are no ring
        std::vector<std::vector<uint32_t>> rings; // each lane's rings
        std::vector<uint32_t> keyIndex;           // the key of each of the nodes that is one, else none
        struct Paths {
            std::vector<double> seconds;
            std::vector<uint32_t> previous;
            std::vector<uint8_t> lane;
        };
        std::vector<Paths> paths;      // by key node, in node order; none in a system of many keys
        std::vector<uint32_t> pathsOf; // node -> index into paths, for key nodes
        // In a system of many keys: the nodes a lane touches (exits), and for each key (in key
        // order) the times to them and whether the ship goes on from there by cruise.
        std::vector<uint32_t> exits;
        std::vector<uint32_t> exitOf; // by node, none for a node that is no exit
        std::vector<uint32_t> plainExits;
        std::vector<double> exitSeconds;
        std::vector<uint8_t> exitGoesOn;
        std::vector<uint32_t> exitKeys; // the keys that are exits
        uint32_t tree = CKeyForest::kNone;
    };
    struct Key {
        uint32_t system;
        uint32_t node;
    };
    // A time to a key that the search has yet to take: the least is taken first, then the one of
    // fewer jumps, the key listed first, the one offered by the key taken first.
    struct Offer {
        double seconds;
        uint16_t jumps;
        uint32_t to;
        uint32_t order; // when the key offering it was taken
        uint32_t from;
        uint32_t scanner; // the scanner that offered it, else none
        uint8_t jump;
    };
    using Offers = std::vector<Offer>;
    static bool later(const Offer& a, const Offer& b);
    bool buildSystem(uint32_t index, const std::atomic<bool>* cancel);
    void findLanes(Local& local) const;
    // The shortest paths from a node to every node; with targets, those from the start to the
    // given nodes and the rings' onward cruise to the exits only.
    void localPaths(const Local& local, const StarSystem& system, uint32_t start, Local::Paths& out,
                    const std::vector<uint32_t>* targets = nullptr) const;
    const Local::Paths& pathsFrom(const Local& local, uint32_t system, uint32_t node, Local::Paths& scratch) const;
    const SpaceObject& objectOf(uint32_t key) const;
    void scanMany(uint32_t u, uint32_t order, Reach& out, Offers& heap) const;
    void nearestOpen(uint32_t scanner, Reach& out, Offers& heap) const;
    void offer(const Offer& offer, Reach& out, Offers& heap) const;
    void refreshBound(uint32_t key, Reach& out) const;
    double cruiseTime(const SpaceObject& a, const SpaceObject& b, bool toRing) const;

    const TravelData& data_;
    TravelSettings settings_;
    std::vector<Local> locals_;
    std::vector<Key> keys_;             // system by system
    std::vector<uint32_t> keyBegin_;    // by system: its first key; the last entry is the key count
    std::vector<uint32_t> jumpStart_;   // by key, into jumpTargets_
    std::vector<uint32_t> jumpTargets_; // the keys each key's jumps lead to
    std::vector<std::pair<uint32_t, uint32_t>> jumps_;
    CKeyForest trees_;
    bool complete_ = false;
};

// The straight-line distance between two objects, in metres.
double distanceBetween(const SpaceObject& a, const SpaceObject& b);
