#pragma once
#include "views/table_list.h"

struct GunRec;

// The guns: every gun whose projectile has no motor.
class CFLGunLst : public CFLRecordLst<GunRec> {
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
    bool Load() override;

protected:
    bool columnText(int column, const GunRec& row, std::string& text) override;
    double sortValue(int column, const GunRec& row) override;
};
