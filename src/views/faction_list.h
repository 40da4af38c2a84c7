#pragma once
#include "views/table_list.h"

struct FactionRec;

// The factions and their reputation changes.
class CFLFactionLst : public CFLRecordLst<FactionRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        ShortName,
        ObjectDestruction,
        MissionSuccess,
        MissionFailure,
        MissionAbort,
        Nickname,
    };

    CFLFactionLst(CGameData& store, INameSource& names);
    bool Load() override;

protected:
    bool columnText(int column, const FactionRec& row, std::string& text) override;
    double sortValue(int column, const FactionRec& row) override;
};
