#pragma once
#include "views/table_list.h"

struct FactionRec;

// One faction's reputation with every other faction.
class CFLFactionRepLst : public CFLTableLst {
public:
    CFLFactionRepLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool LoadFaction(const FactionRec* faction);

protected:
    double sortNumber(int column, const void* row) override;
};
