#pragma once
#include "views/table_list.h"

struct ShieldRec;

// The shields.
class CFLShieldLst : public CFLRecordLst<ShieldRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Class,
        Type,
        Toughness,
        RegenerationRate,
        Capacity,
        OffRebuildTime,
        RebuildPowerDraw,
        ConstantPowerDraw,
        HitPts,
        Lootable,
        Nickname,
    };

    CFLShieldLst(CGameData& store, INameSource& names);
    bool Load() override;

protected:
    bool columnText(int column, const ShieldRec& row, std::string& text) override;
    double sortValue(int column, const ShieldRec& row) override;
};
