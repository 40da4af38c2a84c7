/*
 * Works out what the map should show for a list row: a base, a trade with its two ends, or the
 * route now in the leg list. The row's source record is tried first, then the base it links to.
 */
#include "maps/map_focus.h"

#include "model/records.h"
#include "views/route_leg_list.h"
#include "views/trade_routes.h"
#include "views/view_lists.h"

#include <algorithm>
#include <variant>

std::optional<MapFocus> mapFocusOf(const CViewLists& lists, ListId id, int row)
{
    const CFLListCtrl& list = lists.list(id);
    if (row < 0 || static_cast<std::size_t>(row) >= list.rowCount())
        return std::nullopt;
    const auto& legs = static_cast<const CFLRouteLegLst&>(lists.list(ListId::RouteLegs));
    MapFocus focus;
    if (id == ListId::RouteLegs) {
        focus.route = legs.legs();
        return focus;
    }
    const SourceRecord source = list.sourceOf(static_cast<std::size_t>(row));
    if (const auto* base = std::get_if<const BaseRec*>(&source)) {
        focus.base = *base;
        return focus;
    }
    if (const auto* route = std::get_if<const TradeRoute*>(&source)) {
        // A route may lack either side; that end is then null while the legs are still set.
        focus.base = (*route)->buy ? (*route)->buy->base : nullptr;
        focus.destination = (*route)->sell ? (*route)->sell->base : nullptr;
        focus.route = legs.legs();
        return focus;
    }
    const auto& opens = listDef(id).opens;
    // The cast below relies on this test: a list that opens Bases links its rows to base records.
    if (std::find(opens.begin(), opens.end(), ListId::Bases) != opens.end()) {
        focus.base = static_cast<const BaseRec*>(list.linkedRecord(static_cast<std::size_t>(row)));
        if (focus.base)
            return focus;
    }
    return std::nullopt;
}
