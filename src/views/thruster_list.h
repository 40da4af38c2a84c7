#pragma once
#include "views/table_list.h"

// The thrusters.
class CFLThrusterLst : public CFLTableLst {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        MaxForce,
        PowerUsage,
        HitPts,
        Lootable,
        Nickname,
    };

    CFLThrusterLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
