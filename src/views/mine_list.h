#pragma once
#include "views/table_list.h"

// The mine droppers with their mines.
class CFLMineLst : public CFLTableLst {
public:
    CFLMineLst(CGameData& store, INameSource& names);
    bool GetColumnText(int column, const void* row, std::string& text) override;
    bool Load() override;

protected:
    double sortNumber(int column, const void* row) override;
};
