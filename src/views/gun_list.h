#pragma once
#include "views/table_list.h"

// The guns: every gun whose projectile has no motor.
class CFLGunLst : public CFLTableLst {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Class,
        Type,
        Technology,
        Price,
        Toughness,
        HullDamage,
        ShieldDamage,
        PowerUsage,
        Refire,
        Speed,
        HitPts,
        Lootable,
        Nickname,
    };

    CFLGunLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
