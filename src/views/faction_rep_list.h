#pragma once
#include "views/table_list.h"

struct FactionRec;

// One faction's reputation with every other faction.
class CFLFactionRepLst : public CFLTableLst {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Reputation,
        Empathy,
        Nickname,
    };

    CFLFactionRepLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool LoadFaction(const FactionRec* faction);

protected:
    double sortNumber(int column, const void* row) override;
};
