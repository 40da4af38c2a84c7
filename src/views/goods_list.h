#pragma once
#include "views/table_list.h"

struct BaseRec;

// The goods one base trades: its market entries.
class CFLGoodsLst : public CFLTableLst {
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
    bool GetColumnText(int column, const void* row, std::string& text) override;
    // Empties the list and fills it with the base's market; a base without one leaves it empty.
    bool LoadBase(const BaseRec* base);

protected:
    double sortNumber(int column, const void* row) override;
};
