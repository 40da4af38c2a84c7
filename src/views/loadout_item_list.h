#pragma once
#include "views/table_list.h"

struct EquipLineRec;
struct LoadoutRec;

// The lines of one loadout (of the NPC ship selected, on the NPC Ships tab), cargo too; a row
// opens its item's record.
class CFLLoadoutItemLst : public CFLRecordLst<EquipLineRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Hardpoint = NameColumn,
        Item,
        Name,
        Kind,
        HullDps,
        ShieldDps,
        EnergyPerSecond,
        Count,
    };

    CFLLoadoutItemLst(CGameData& store, INameSource& names);
    void LoadBase(const LoadoutRec* loadout);
    void fillFor(const SourceRecord& source) override;
    const void* linkedRecord(std::size_t row) const override;
    SourceRecord sourceOf(std::size_t row) const override;

protected:
    bool columnText(int column, const EquipLineRec& row, std::string& text) override;
    double sortValue(int column, const EquipLineRec& row) override;
};
