#pragma once
#include "views/table_list.h"

// The shields.
class CFLShieldLst : public CFLTableLst {
public:
    CFLShieldLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
