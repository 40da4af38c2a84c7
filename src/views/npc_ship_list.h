#pragma once
#include "views/table_list.h"

struct NpcShipRec;

// The NPC ships the game fields: ship, level, class, loadout, the factions that field each, and
// the firepower of its loadout.
class CFLNpcShipLst : public CFLRecordLst<NpcShipRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Nickname = NameColumn,
        Ship,
        Level,
        Class,
        Loadout,
        Factions,
        HullDps,
        ShieldDps,
        Sustain,
    };

    CFLNpcShipLst(CGameData& store, INameSource& names);
    bool Load() override;

    // What activating a cell opens: the ship from its Ship column, else the loadout; nothing where
    // the row names none.
    SourceRecord openedBy(std::size_t row, int column) const;

protected:
    bool columnText(int column, const NpcShipRec& row, std::string& text) override;
    double sortValue(int column, const NpcShipRec& row) override;
};
