#pragma once
#include "views/table_list.h"

struct FactionRec;

// The bases that sell a reputation change for one faction.
class CFLRepHackLst : public CFLTableLst {
public:
    CFLRepHackLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool LoadFaction(const FactionRec* faction);

protected:
    double sortNumber(int column, const void* row) override;
};
