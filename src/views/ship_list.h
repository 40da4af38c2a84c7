#pragma once
#include "views/table_list.h"

// The ships, with their turning values and their package's power plant and engine.
class CFLShipLst : public CFLTableLst {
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
    };

    CFLShipLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
