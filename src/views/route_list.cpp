/*
 * Lists trade routes with their prices, profit and travel time. setTable takes shared ownership of
 * a computed table and makes its rows from the routes; sortValue supplies the numbers, and
 * columnText formats the money columns from those same numbers. openedBy maps a cell to the record
 * it names. The rows show routes inside the shared table, so the table is held as long as they are
 * shown.
 */
#include "views/route_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

#include <cmath>

namespace {

using enum CFLRouteLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Commodity, "Commodity", Align::Left, 130),
    textColumn(FromBase, "From Base", Align::Left, 130),
    textColumn(FromSystem, "From System", Align::Left, 100),
    textColumn(ToBase, "To Base", Align::Left, 130),
    textColumn(ToSystem, "To System", Align::Left, 100),
    floatColumn(Buy, "Buy", Align::Right, 70),
    floatColumn(Sell, "Sell", Align::Right, 70),
    floatColumn(ProfitPerUnit, "Profit/Unit", Align::Right, 70),
    intColumn(UnitsPerHold, "Units/Hold", Align::Right, 70),
    floatColumn(ProfitPerHold, "Profit/Hold", Align::Right, 80),
    minutesColumn(Time, "Time", Align::Right, 60),
    intColumn(Jumps, "Jumps", Align::Right, 50),
    floatColumn(ProfitPerMinute, "Profit/Minute", Align::Right, 90),
    textColumn(CommodityNickname, "Commodity Nickname", Align::Left, 130),
    textColumn(FromNickname, "From Nickname", Align::Left, 110),
    textColumn(ToNickname, "To Nickname", Align::Left, 110),
};
// A column added after ToNickname must take its place here, as this names the last one.
static_assert(inColumnOrder(kColumns, CFLRouteLst::ToNickname));

} // namespace

// In doubles: a mod's objects 1e38 m apart take longer than any integer holds.
std::string minutesText(double seconds)
{
    // Rounding comes before the split, so 59.6 s becomes 60 and then 1:00, not 0:60. A one-digit
    // rest gets a leading zero: 125 s gives 2:05.
    const double whole = std::round(seconds);
    const double rest = std::fmod(whole, 60);
    const std::string secondsText = formatFixed(rest, 0);
    return formatFixed((whole - rest) / 60, 0) + (secondsText.size() < 2 ? ":0" : ":") + secondsText;
}

CFLRouteLst::CFLRouteLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLRouteLst")
{
    // false asks for descending order, which puts the best paying route first.
    setSortOrder(ProfitPerMinute, false);
}

void CFLRouteLst::setTable(std::shared_ptr<const RouteTable> table)
{
    guarded("CFLRouteLst::setTable", [&] {
        // The rows go before the table whose routes they show, as replacing table_ may free it.
        DeleteAllItems();
        table_ = std::move(table);
        if (!table_)
            return;
        reserveRows(table_->routes.size());
        for (const TradeRoute& route : table_->routes)
            insertRecord(route);
        SortItems();
    });
}

// Needs a route whose buy and sell entries, their bases and the bought good are all present, since
// each is dereferenced before the column is looked at.
bool CFLRouteLst::columnText(int column, const TradeRoute& route, std::string& text)
{
    const EquipmentRec& good = *route.buy->good;
    const BaseRec& from = *route.buy->base;
    const BaseRec& to = *route.sell->base;
    switch (static_cast<Column>(column)) {
    case Commodity: return displayName(names_, good.ids_name, good.nickname, text);
    case FromBase: displayName(names_, from.strid_name, from.nickname, text); break;
    case FromSystem: systemName(names_, from, text); break;
    case ToBase: displayName(names_, to.strid_name, to.nickname, text); break;
    case ToSystem: systemName(names_, to, text); break;
    // The money cells are formatted from the sort value, so what is shown and what is sorted
    // cannot drift apart.
    case Buy:
    case Sell:
    case ProfitPerUnit:
    case ProfitPerHold:
    case ProfitPerMinute: text = format2(sortValue(column, route)); break;
    case UnitsPerHold: text = std::to_string(route.units); break;
    case Time: text = minutesText(route.seconds); break;
    case Jumps: text = formatInt(route.jumps); break;
    case CommodityNickname: text = orEmpty(good.nickname); break;
    case FromNickname: text = orEmpty(from.nickname); break;
    case ToNickname: text = orEmpty(to.nickname); break;
    }
    return true;
}

double CFLRouteLst::sortValue(int column, const TradeRoute& route)
{
    switch (column) {
    case Buy: return buyPrice(route);
    case Sell: return sellPrice(route);
    case ProfitPerUnit: return profitPerUnit(route);
    case UnitsPerHold: return static_cast<double>(route.units);
    case ProfitPerHold: return profitPerHold(route);
    // Unrounded seconds: 59.6 and 60.2 both show as 1:00 but still sort apart.
    case Time: return route.seconds;
    case Jumps: return route.jumps;
    case ProfitPerMinute: return route.profitPerMinute;
    }
    return 0;
}

SourceRecord CFLRouteLst::openedBy(std::size_t row, int column) const
{
    const TradeRoute& route = record(row);
    switch (static_cast<Column>(column)) {
    case Commodity:
    case CommodityNickname: return sourceOfGood(*route.buy->good);
    case FromBase:
    case FromSystem:
    case FromNickname: return route.buy->base;
    case ToBase:
    case ToSystem:
    case ToNickname: return route.sell->base;
    // Price, profit, hold, time and jump cells name no record, so the result is an empty one.
    default: return {};
    }
}
