#pragma once
#include "views/table_list.h"

struct FactionRec;

// The bases that sell a reputation change for one faction.
class CFLRepHackLst : public CFLTableLst {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Owner,
        System,
        Probability,
    };

    CFLRepHackLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool LoadFaction(const FactionRec* faction);

protected:
    double sortNumber(int column, const void* row) override;
};
