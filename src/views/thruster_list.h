#pragma once
#include "views/table_list.h"

struct ThrusterRec;

// The thrusters.
class CFLThrusterLst : public CFLRecordLst<ThrusterRec> {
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
    bool Load() override;

protected:
    bool columnText(int column, const ThrusterRec& row, std::string& text) override;
    double sortValue(int column, const ThrusterRec& row) override;
};
