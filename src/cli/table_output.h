#pragma once
#include "cli/cli_options.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class CFLListCtrl;

// A list as zedrin-cli prints it: the column titles and every row's cell texts, in row order.
struct ListTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

ListTable tableOf(CFLListCtrl& list);

// TSV (tab, CR and LF in a cell become a space), CSV (RFC 4180) or
// JSON {"list": NAME, "columns": [...], "rows": [[...], ...]}. Texts are written as UTF-8, with
// U+FFFD in place of every byte that is not part of a valid UTF-8 sequence.
void writeTable(std::ostream& out, std::string_view listName, const ListTable& table, CliOptions::Format format);

// The text with every invalid UTF-8 byte replaced by U+FFFD.
std::string validUtf8(std::string_view text);
