#pragma once
#include "views/table_list.h"

// The commodities that sell for something, with their best prices.
class CFLCommodityLst : public CFLTableLst {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        BestBuyPrice,
        BestSellPrice,
        ProfitMargin,
        Jumps,
        Nickname,
        IdsInfo,
    };

    CFLCommodityLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
