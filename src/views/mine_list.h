#pragma once
#include "views/table_list.h"

struct MineDropperRec;

// The mine droppers with their mines.
class CFLMineLst : public CFLRecordLst<MineDropperRec> {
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
    bool Load() override;

protected:
    bool columnText(int column, const MineDropperRec& row, std::string& text) override;
    double sortValue(int column, const MineDropperRec& row) override;
};
