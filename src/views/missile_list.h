#pragma once
#include "views/table_list.h"

#include <optional>

struct GunRec;

// The missile launchers: every gun whose projectile has a motor.
class CFLMissileLst : public CFLRecordLst<GunRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Class,
        Type,
        Price,
        Toughness,
        HullDamage,
        ShieldDamage,
        PowerUsage,
        Refire,
        DetonationDistance,
        Lifetime,
        Seeker,
        SeekerRange,
        MuzzleSpeed,
        SeekerFov,
        TimeToLock,
        MotorDelay,
        MotorAcceleration,
        MaxRange,
        MaxSpeed,
        MaxAngularVelocity,
        HitPts,
        Lootable,
        Nickname,
        // The extra columns.
        HullDps,
        ShieldDps,
        EnergyPerSecond,
        HullDamagePerEnergy,
        Range,
    };

    CFLMissileLst(CGameData& store, INameSource& names);
    bool Load() override;

protected:
    bool columnText(int column, const GunRec& row, std::string& text) override;
    double sortValue(int column, const GunRec& row) override;

private:
    // An extra column's value; nothing for a blank cell.
    std::optional<double> figure(int column, const GunRec& gun);
};
