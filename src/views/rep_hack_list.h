#pragma once
#include "views/table_list.h"

struct RepHackRec;
struct FactionRec;

// The bases that sell a reputation change for one faction.
class CFLRepHackLst : public CFLRecordLst<RepHackRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Owner,
        System,
        Probability,
    };

    CFLRepHackLst(CGameData& store, INameSource& names);
    bool LoadFaction(const FactionRec* faction);
    void fillFor(const SourceRecord& source) override;
    const void* linkedRecord(std::size_t row) const override;
    std::optional<std::vector<uint32_t>> rowInfocards(std::size_t row) const override;

protected:
    bool columnText(int column, const RepHackRec& row, std::string& text) override;
    double sortValue(int column, const RepHackRec& row) override;
};
