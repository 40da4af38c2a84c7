#pragma once
#include "views/table_list.h"

// The guns: every gun whose projectile has no motor.
class CFLGunLst : public CFLTableLst {
public:
    CFLGunLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
