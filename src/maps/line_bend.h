#pragma once
#include "maps/map_point.h"

#include <optional>
#include <span>

// Where a line between two marks must bend so as not to run over other marks: the control point
// of a quadratic curve from `from` to `to` whose every point keeps `clearance` from each of
// `others` (marks at either end are not in the way). None when the straight line keeps clear;
// where no bend tried keeps clear, the one that keeps farthest.
std::optional<MapPoint> bendAround(MapPoint from, MapPoint to, std::span<const MapPoint> others, double clearance);

// The control point that pulls a curve from `from` to `to` sideways (to the left going from
// `from`, right for a negative pull); its middle lies pull times the line's length off the line.
MapPoint sideBend(MapPoint from, MapPoint to, double pull);

// The point at t (0 to 1) of the quadratic curve from `from` through the pull of `via` to `to`.
MapPoint curvePoint(MapPoint from, MapPoint via, MapPoint to, double t);
