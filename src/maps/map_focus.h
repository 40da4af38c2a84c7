#pragma once
#include "routes/travel_graph.h"
#include "views/list_catalog.h"

#include <optional>
#include <vector>

class CViewLists;
struct BaseRec;

// What a map shows for a selection in the main view: a base in its system, a route's path.
struct MapFocus {
    const BaseRec* base = nullptr;
    const BaseRec* destination = nullptr; // where a route ends
    std::vector<TravelLeg> route;
};

// The focus of a list's row: a base's own row, a row that names a base (a related base, a rep
// hack), a trade route or one of its legs (the route's legs, as the legs list holds them, and
// its first base). Nothing for a row that names neither.
std::optional<MapFocus> mapFocusOf(const CViewLists& lists, ListId id, int row);
