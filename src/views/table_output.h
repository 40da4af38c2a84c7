#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class CFLListCtrl;

enum class TableFormat { Tsv,
                         Csv,
                         Json };

// The format a file name asks for by its extension (.tsv, .csv, .json, in any case), or nothing.
std::optional<TableFormat> tableFormatForPath(std::string_view path);

// A list as zedrin-cli prints it and the browser exports it: the column titles and every row's cell texts, in row order
// (the first maxRows rows).
struct ListTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> numeric{}; // per column: its cells are numbers (missing: none is)
    // Per column: left out of TSV (the seconds beside an "m:ss" time, which a spreadsheet would
    // read as hours and minutes; TSV is what the list shows). Missing: none is.
    std::vector<bool> notInTsv{};
};

// A list's table has, after each column of an "m:ss" time, "TITLE (s)": the time in seconds.
ListTable tableOf(CFLListCtrl& list, std::size_t maxRows = SIZE_MAX);
// The titles and which columns are numeric, without rows.
ListTable columnsOf(const CFLListCtrl& list);
// The cells of a list's row as its table has them.
void rowCells(CFLListCtrl& list, std::size_t row, std::vector<std::string>& cells);

// TSV (tab, CR and LF in a cell become a space), CSV (RFC 4180; a cell that begins with =, +, -, @,
// a tab or a CR and is no number gets a leading apostrophe, so that a spreadsheet never runs a
// mod's text as a formula) or JSON {"list": NAME, "columns": [...], "rows": [[...], ...]}, where the
// cells of numeric columns are JSON numbers (null when blank) and all others strings. Texts
// are written as UTF-8, with U+FFFD in place of every byte that is not part of a valid UTF-8
// sequence.
void writeTable(std::ostream& out, std::string_view listName, const ListTable& table, TableFormat format);

// The same for a list's titles and its first maxRows rows, each row written as soon as its cells
// are made: a table of millions of rows never holds all its texts at once.
void writeList(std::ostream& out, std::string_view listName, CFLListCtrl& list, TableFormat format,
               std::size_t maxRows = SIZE_MAX);

// text as a JSON string, quoted and escaped, as valid UTF-8.
void writeJsonString(std::ostream& out, std::string_view text);

// The text with every invalid UTF-8 byte replaced by U+FFFD.
std::string validUtf8(std::string_view text);
