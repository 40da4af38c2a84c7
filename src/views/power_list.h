#pragma once
#include "views/table_list.h"

struct PowerRec;

// The power plants.
class CFLPowerLst : public CFLRecordLst<PowerRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Capacity,
        ChargeRate,
        ThrustCapacity,
        ThrustCharge,
        Price,
        Nickname,
    };

    CFLPowerLst(CGameData& store, INameSource& names);
    bool Load() override;
    // The plant's own card.
    std::optional<std::vector<uint32_t>> rowInfocards(std::size_t row) const override;

protected:
    bool columnText(int column, const PowerRec& row, std::string& text) override;
    double sortValue(int column, const PowerRec& row) override;
};
