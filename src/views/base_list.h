#pragma once
#include "views/table_list.h"

// The bases, with their owners and systems.
class CFLBaseLst : public CFLTableLst {
public:
    CFLBaseLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
