#pragma once
#include "views/table_list.h"

struct CommodityRec;

// The commodities that sell for something, with their best prices.
class CFLCommodityLst : public CFLRecordLst<CommodityRec> {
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
    bool Load() override;

protected:
    bool columnText(int column, const CommodityRec& row, std::string& text) override;
    double sortValue(int column, const CommodityRec& row) override;
};
