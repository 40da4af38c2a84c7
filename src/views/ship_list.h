#pragma once
#include "views/table_list.h"

// The ships, with their turning values and their package's power plant and engine.
class CFLShipLst : public CFLTableLst {
public:
    CFLShipLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
