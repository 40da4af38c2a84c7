#pragma once
#include "views/table_list.h"
#include "views/trade_routes.h"

#include <memory>

struct TravelPlan;

// The routes of one computation and the plan they were found on.
struct RouteTable {
    std::shared_ptr<const TravelPlan> plan;
    std::vector<TradeRoute> routes;
    std::vector<const CommodityRec*> tooMany; // of which more fit the hold than can be counted
};

// The trade routes: what to carry from where to where, the best paying per minute first.
class CFLRouteLst : public CFLRecordLst<TradeRoute> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Commodity = NameColumn,
        FromBase,
        FromSystem,
        ToBase,
        ToSystem,
        Buy,
        Sell,
        ProfitPerUnit,
        UnitsPerHold,
        ProfitPerHold,
        Time,
        Jumps,
        ProfitPerMinute,
        CommodityNickname,
        FromNickname,
        ToNickname,
    };

    CFLRouteLst(CGameData& store, INameSource& names);
    // Shows the table's routes in its order (null: none).
    void setTable(std::shared_ptr<const RouteTable> table);
    const std::shared_ptr<const RouteTable>& table() const { return table_; }
    // What a cell of a row names: a base (the From or To columns) or the commodity; nothing for
    // the other columns.
    SourceRecord openedBy(std::size_t row, int column) const;

protected:
    bool columnText(int column, const TradeRoute& row, std::string& text) override;
    double sortValue(int column, const TradeRoute& row) override;

private:
    std::shared_ptr<const RouteTable> table_;
};

// m:ss of a time in seconds, rounded to the second.
std::string minutesText(double seconds);
