#pragma once
#include <string>
#include <vector>

// Reads CSV or JSON output back with Python's own csv and json modules. The result is one line
// per record: for JSON the list name, the column titles, then every row.
using Records = std::vector<std::vector<std::string>>;
Records readCsvWithPython(const std::string& text);
Records readJsonWithPython(const std::string& text);
