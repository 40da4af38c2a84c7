#pragma once
#include <cstdint>
#include <vector>

// A key of the travel graph where it lies in its system.
struct KeyPoint {
    double x, y, z;
    uint32_t key;
};

// K-d trees over the keys of systems, for the search's question "which open key is nearest":
// boxes of a few keys each, every box knowing its parent, so that a bound the search keeps per
// box can be refreshed from a leaf up. Every system's tree lives in the same arrays.
class CKeyForest {
public:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Box {
        double low[3];
        double high[3];
        uint32_t begin, end; // its points
        uint32_t left, right, parent;
    };

    // A tree over points of finite coordinates; its root box, none for no points.
    uint32_t plant(std::vector<KeyPoint> points);

    const std::vector<Box>& boxes() const { return boxes_; }
    const std::vector<KeyPoint>& points() const { return points_; } // box by box
    // The leaf box that holds a key, none for a key of no tree.
    uint32_t leafOf(uint32_t key) const { return key < leafOf_.size() ? leafOf_[key] : kNone; }

private:
    uint32_t split(uint32_t begin, uint32_t end, uint32_t parent);

    std::vector<Box> boxes_;
    std::vector<KeyPoint> points_;
    std::vector<uint32_t> leafOf_;
};

// The distance from a point to the nearest point of a box, never more than the distance
// distanceBetween gives to any object inside it.
double distanceBelow(const CKeyForest::Box& box, double x, double y, double z);
