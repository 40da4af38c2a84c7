#pragma once
#include "views/table_list.h"

// The missile launchers: every gun whose projectile has a motor.
class CFLMissileLst : public CFLTableLst {
public:
    CFLMissileLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
