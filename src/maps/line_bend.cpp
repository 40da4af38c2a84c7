#include "maps/line_bend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kSamples = 48;
// Sideways pulls tried, as fractions of the line's length, on either side in turn.
constexpr double kPulls[] = {0.2, 0.35, 0.5, 0.7, 0.95};

double distance(MapPoint a, MapPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The smallest distance between the curve and a mark in the way.
double nearest(MapPoint from, MapPoint via, MapPoint to, std::span<const MapPoint> others, double clearance)
{
    double best = std::numeric_limits<double>::infinity();
    for (const MapPoint& other : others) {
        if (distance(other, from) < clearance || distance(other, to) < clearance)
            continue; // at an end of the line: the line meets it there anyway
        for (int i = 1; i < kSamples; ++i)
            best = std::min(best, distance(curvePoint(from, via, to, double(i) / kSamples), other));
    }
    return best;
}

} // namespace

MapPoint curvePoint(MapPoint from, MapPoint via, MapPoint to, double t)
{
    const double u = 1 - t;
    return {u * u * from.x + 2 * u * t * via.x + t * t * to.x, u * u * from.y + 2 * u * t * via.y + t * t * to.y};
}

MapPoint sideBend(MapPoint from, MapPoint to, double pull)
{
    // Perpendicular to the line and as long; the curve's middle lies half as far out as its
    // control point.
    const MapPoint side{-(to.y - from.y), to.x - from.x};
    return {(from.x + to.x) / 2 + 2 * pull * side.x, (from.y + to.y) / 2 + 2 * pull * side.y};
}

std::optional<MapPoint> bendAround(MapPoint from, MapPoint to, std::span<const MapPoint> others, double clearance)
{
    const MapPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    if (nearest(from, middle, to, others, clearance) >= clearance)
        return std::nullopt;
    std::optional<MapPoint> best;
    double bestRoom = -1;
    for (const double pull : kPulls)
        for (const double sign : {1.0, -1.0}) {
            const MapPoint via = sideBend(from, to, sign * pull);
            const double room = nearest(from, via, to, others, clearance);
            if (room >= clearance)
                return via;
            if (room > bestRoom) {
                bestRoom = room;
                best = via;
            }
        }
    return best;
}
