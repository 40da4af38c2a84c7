#pragma once
#include <string>
#include <vector>

// Reads CSV or JSON output back with Python's own csv and json modules. The result is one line
// per record: for JSON the list name, the column titles, then every row.
using Records = std::vector<std::vector<std::string>>;
Records readCsvWithPython(const std::string& text);
Records readJsonWithPython(const std::string& text);

// The Windows build's tests run under Wine, which cannot start the host's python3.
#ifdef _WIN32
#define SKIP_WITHOUT_PYTHON() GTEST_SKIP() << "python3 reads the output back on the Linux host only"
#else
#define SKIP_WITHOUT_PYTHON() static_cast<void>(0)
#endif
