#pragma once
#include "views/table_list.h"

struct ShipRec;

// The ships, with their turning values and their package's power plant and engine.
class CFLShipLst : public CFLRecordLst<ShipRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Class,
        Type,
        HoldSize,
        Nanobots,
        ShieldBatteries,
        HitPoints,
        MaxAngularSpeed,
        AngleInHalfSecond,
        TimeTo90Percent,
        PowerCapacity,
        PowerRechargeRate,
        ImpulseSpeed,
        ReverseFraction,
        NudgeForce,
        StrafeForce,
        Nickname,
        // The extra columns.
        PricePerHold,
        HitPtsPerPrice,
    };

    CFLShipLst(CGameData& store, INameSource& names);
    bool Load() override;

protected:
    bool columnText(int column, const ShipRec& row, std::string& text) override;
    double sortValue(int column, const ShipRec& row) override;
};
