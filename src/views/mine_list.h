#pragma once
#include "views/table_list.h"

// The mine droppers with their mines.
class CFLMineLst : public CFLTableLst {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Toughness,
        HullDamage,
        ShieldDamage,
        TopSpeed,
        DetonationDistance,
        SeekDistance,
        Refire,
        Acceleration,
        LinearDrag,
        Lifetime,
        OwnerSafe,
        HitPts,
        Lootable,
        Nickname,
    };

    CFLMineLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
