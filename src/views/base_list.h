#pragma once
#include "views/table_list.h"

struct BaseRec;

// The bases, with their owners and systems.
class CFLBaseLst : public CFLRecordLst<BaseRec> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Name = NameColumn,
        Owner,
        System,
        SystemNickname,
        Nickname,
        NameId,
        InfoId,
    };

    CFLBaseLst(CGameData& store, INameSource& names);
    bool Load() override;

protected:
    bool columnText(int column, const BaseRec& row, std::string& text) override;
    double sortValue(int column, const BaseRec& row) override;
};
