/*
 * Builds k-d trees for many systems in shared arrays. plant appends a system's points and split
 * halves them recursively, writing each box before its children and linking it to them afterwards.
 * Boxes refer to points and to each other by index, which stays good while the arrays grow.
 * distanceBelow then gives a lower bound for a whole box.
 */
#include "routes/key_tree.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kLeafSize = 8;

double coordinate(const KeyPoint& point, int axis)
{
    const double values[3] = {point.x, point.y, point.z};
    return values[axis];
}

} // namespace

uint32_t CKeyForest::plant(std::vector<KeyPoint> points)
{
    if (points.empty())
        return kNone;
    const auto begin = static_cast<uint32_t>(points_.size());
    points_.insert(points_.end(), points.begin(), points.end());
    return split(begin, static_cast<uint32_t>(points_.size()), kNone);
}

uint32_t CKeyForest::split(uint32_t begin, uint32_t end, uint32_t parent)
{
    const auto index = static_cast<uint32_t>(boxes_.size());
    Box box{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}, begin, end, kNone, kNone, parent};
    for (uint32_t p = begin; p < end; ++p) {
        for (int axis = 0; axis < 3; ++axis) {
            box.low[axis] = std::min(box.low[axis], coordinate(points_[p], axis));
            box.high[axis] = std::max(box.high[axis], coordinate(points_[p], axis));
        }
    }
    boxes_.push_back(box);
    if (end - begin <= kLeafSize) {
        for (uint32_t p = begin; p < end; ++p) {
            // The table grows to the highest key seen; keys skipped on the way read as kNone.
            if (points_[p].key >= leafOf_.size())
                leafOf_.resize(points_[p].key + 1, kNone);
            leafOf_[points_[p].key] = index;
        }
        return index;
    }
    int widest = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (box.high[axis] - box.low[axis] > box.high[widest] - box.low[widest])
            widest = axis;
    // Nine points from 0 split at 4, into leaves of four and five. Both halves always hold a
    // point, so the recursion ends even when all points coincide.
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(points_.begin() + begin, points_.begin() + middle, points_.begin() + end,
                     [widest](const KeyPoint& a, const KeyPoint& b) { return coordinate(a, widest) < coordinate(b, widest); });
    const uint32_t left = split(begin, middle, index);
    const uint32_t right = split(middle, end, index);
    // The recursion may have moved boxes_, so the box is reached by its index again.
    boxes_[index].left = left;
    boxes_[index].right = right;
    return index;
}

double distanceBelow(const CKeyForest::Box& box, double x, double y, double z)
{
    const double at[3] = {x, y, z};
    double sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // On an axis where the point lies within the box the gap is 0. For a box from 2 to 5 and a
        // point at 7 it is max(-5, 2, 0) = 2.
        const double gap = std::max({box.low[axis] - at[axis], at[axis] - box.high[axis], 0.0});
        sum += gap * gap;
    }
    // A little short of the true distance, so that rounding never puts a point below it.
    return std::sqrt(sum) * (1 - 1e-12);
}
