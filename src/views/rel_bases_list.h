#pragma once
#include "views/table_list.h"

struct MarketGoodRec;
struct EquipmentRec;

// The bases that trade one item: a market entry of each such base.
class CFLRelBasesLst : public CFLRecordLst<MarketGoodRec> {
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
    // Empties the list and fills it with every base whose market holds the item; no item lists nothing.
    bool LoadBase(const EquipmentRec* item);
    void fillFor(const SourceRecord& source) override;
    const void* linkedRecord(std::size_t row) const override;
    std::optional<std::vector<uint32_t>> rowInfocards(std::size_t row) const override;

protected:
    bool columnText(int column, const MarketGoodRec& row, std::string& text) override;
    double sortValue(int column, const MarketGoodRec& row) override;
};
