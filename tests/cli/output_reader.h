#pragma once
#include <string>
#include <vector>

// Reads CSV (RFC 4180) and JSON output back with strict readers of the test's own, apart from
// the writers: text that is not valid UTF-8 or breaks the format fails the test. The result is
// one line per record: for JSON the list name, the column titles, then every row (a number cell
// as its text).
using Records = std::vector<std::vector<std::string>>;
Records readCsv(const std::string& text);
Records readJson(const std::string& text);
