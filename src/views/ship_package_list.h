#pragma once
#include "views/table_list.h"

struct EquipLineRec;
struct ShipRec;

// The addon lines of the package that sells a ship: the equipment a player gets with it. A row
// opens its item's record.
class CFLShipPackageLst : public CFLRecordLst<EquipLineRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Item = NameColumn,
        Hardpoint,
        Count,
        Nickname,
    };

    CFLShipPackageLst(CGameData& store, INameSource& names);
    void LoadBase(const ShipRec* ship);
    void fillFor(const SourceRecord& source) override;
    const void* linkedRecord(std::size_t row) const override;
    SourceRecord sourceOf(std::size_t row) const override;

protected:
    bool columnText(int column, const EquipLineRec& row, std::string& text) override;
    double sortValue(int column, const EquipLineRec& row) override;
};
