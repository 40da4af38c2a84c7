#pragma once
#include "views/table_list.h"

struct MarketGoodRec;
struct BaseRec;

// The goods one base trades: its market entries.
class CFLGoodsLst : public CFLRecordLst<MarketGoodRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Type,
        Price,
        BaseSells,
        LevelRequired,
        ReputationRequired,
        Params,
        Nickname,
    };

    CFLGoodsLst(CGameData& store, INameSource& names);
    // Empties the list and fills it with the base's market; a base without one leaves it empty.
    bool LoadBase(const BaseRec* base);
    void fillFor(const SourceRecord& source) override;
    const void* linkedRecord(std::size_t row) const override;
    std::optional<std::vector<uint32_t>> rowInfocards(std::size_t row) const override;

protected:
    bool columnText(int column, const MarketGoodRec& row, std::string& text) override;
    double sortValue(int column, const MarketGoodRec& row) override;
};
