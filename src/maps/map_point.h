#pragma once

// A place on a map, in the map's own units.
struct MapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;
};
