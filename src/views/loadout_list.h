#pragma once
#include "views/table_list.h"

struct LoadoutRec;

// The loadouts: what each carries, its guns' firepower and how long its power plant keeps them
// firing.
class CFLLoadoutLst : public CFLRecordLst<LoadoutRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Archetype,
        Kind,
        Items,
        Guns,
        HullDps,
        ShieldDps,
        EnergyPerSecond,
        Power,
        Charge,
        Sustain,
        UsedBy,
    };

    CFLLoadoutLst(CGameData& store, INameSource& names);
    bool Load() override;
    // The loadout's figures in words: whether its plant keeps its guns firing ("continuous") or
    // for how long.
    std::optional<std::string> rowPaneText(std::size_t row) const override;

protected:
    bool columnText(int column, const LoadoutRec& row, std::string& text) override;
    double sortValue(int column, const LoadoutRec& row) override;
};
