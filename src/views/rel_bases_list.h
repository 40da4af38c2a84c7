#pragma once
#include "views/table_list.h"

struct EquipmentRec;

// The bases that trade one item: a market entry of each such base.
class CFLRelBasesLst : public CFLTableLst {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Owner,
        System,
        Price,
        BaseSells,
        LevelRequired,
        ReputationRequired,
        BaseNickname,
        EquipmentNickname,
    };

    CFLRelBasesLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    // Empties the list and fills it with every base whose market holds the item; no item lists nothing.
    bool LoadBase(const EquipmentRec* item);

protected:
    double sortNumber(int column, const void* row) override;
};
