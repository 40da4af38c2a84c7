#pragma once
#include "views/view_lists.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CFLListCtrl;
class CGameData;
class INameSource;

// What one install changes against another in one list: the rows of the two loads matched by
// nickname, and one row of the changes table per cell that differs, per row added and per row
// removed. The browser's "Changes" window and zedrin-cli diff show the same table.

// One row of a list as the comparison sees it: the key that matches it, its display name, the
// texts of its cells and the record the row shows (for markets the base's market entry).
struct KeyedRow {
    std::string key;
    std::string name;
    std::vector<std::string> cells;
    const void* record = nullptr;
};

struct KeyedRows {
    std::vector<std::string> columns;
    std::vector<KeyedRow> rows;
};

// The rows of a master list, keyed by its nickname column ("Nickname", or "Base Nickname" for the
// bases), in nickname order with rows of one nickname in load order. Fills the list.
KeyedRows keyedMasterRows(CFLListCtrl& list);

// Every base's goods (the base-goods list of each base, bases in load order), keyed by base and
// good as "BASE/GOOD"; the name is the base's and the good's display names joined by " / ".
KeyedRows keyedMarketRows(CGameData& store, INameSource& names);

// The lists a comparison takes, in the order zedrin-cli names them: the master lists, then
// "markets" (every base's goods).
std::span<const char* const> diffListNames();
bool isDiffList(std::string_view name);
// The keyed rows of the list called name (one of diffListNames) over store. Fills lists of its own.
KeyedRows keyedRows(std::string_view name, CGameData& store, INameSource& names);

// The changes table's columns: Change, Nickname, Name, Column, Before, After.
std::vector<std::string> changeColumns();

// One row of the changes table: its cells, in changeColumns' order, and the record of this install
// (after) that it is about; null for a removed row, whose record this install does not have.
struct ChangeRow {
    std::vector<std::string> cells;
    const void* record = nullptr;
};

// The changes from before (the other install) to after (this one): for each row of after, in
// order, the first unmatched row of before with its key; a matched pair gives one "changed" row
// per cell that differs, a row of after without a match one "added" row, and the rows of before
// left over one "removed" row each. Both must come from the same kind of list.
std::vector<ChangeRow> changeRows(const KeyedRows& before, const KeyedRows& after);

// Where the window shows a changes row's record: its master list and record, and for markets the
// entry in the base's goods below it.
struct RecordPlace {
    ListId master;
    const void* record;
    const void* lower;
};
// Nothing for a removed row, and for a list that is not a comparison's.
std::optional<RecordPlace> changePlace(std::string_view list, const ChangeRow& change);
