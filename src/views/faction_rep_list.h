#pragma once
#include "views/table_list.h"

struct FactionRepRec;
struct FactionRec;

// One faction's reputation with every other faction.
class CFLFactionRepLst : public CFLRecordLst<FactionRepRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Reputation,
        Empathy,
        Nickname,
    };

    CFLFactionRepLst(CGameData& store, INameSource& names);
    bool LoadFaction(const FactionRec* faction);
    void fillFor(const SourceRecord& source) override;
    const void* linkedRecord(std::size_t row) const override;
    std::optional<std::vector<uint32_t>> rowInfocards(std::size_t row) const override;

protected:
    bool columnText(int column, const FactionRepRec& row, std::string& text) override;
    double sortValue(int column, const FactionRepRec& row) override;
};
