/*
 * Reads CSV or JSON output with Python's own csv and json modules, as a second opinion independent
 * of the C++ readers. The text and a small script go to temporary files, python3 runs on them
 * through a pipe, and the records it prints are parsed back. Cells travel as hex, so commas, line
 * breaks and other bytes in them cannot disturb the line format.
 */
#include "python_reader.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace {

// Decodes strictly as UTF-8 and prints each record as "count:" + the cells' bytes in hex, joined by ",".
const char* const kScript = R"(import csv, io, json, sys
kind, path = sys.argv[1], sys.argv[2]
text = open(path, 'rb').read().decode('utf-8')
if kind == 'json':
    document = json.loads(text)
    records = [[document['list']], document['columns']] + document['rows']
else:
    records = list(csv.reader(io.StringIO(text, newline=''), strict=True))
for record in records:
    print('%d:%s' % (len(record), ','.join(cell.encode('utf-8').hex() for cell in record)))
)";

// Two digits make one byte, so "c3bc" gives the two bytes C3 BC and an empty cell stays empty.
std::string unhex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

Records readWithPython(const char* kind, const std::string& text)
{
    // Has to live until pclose, as python3 reads both files from this directory.
    TempDir dir;
    const std::string script = dir.write("read.py", kScript);
    const std::string input = dir.write("input", text);
    const std::string command = "python3 '" + script + "' " + kind + " '" + input + "'";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe)
        return {};
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // pclose waits for python3 and gives its exit status; text that Python cannot decode or parse
    // raises an exception there and ends in a status other than 0.
    EXPECT_EQ(pclose(pipe), 0) << "python3 could not read the " << kind << " output";

    Records records;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const std::size_t colon = line.find(':');
        // The count tells a record without cells, "0:", from one with a single empty cell, "1:".
        const int count = std::stoi(line.substr(0, colon));
        auto& record = records.emplace_back();
        std::size_t cell = colon + 1;
        for (int i = 0; i < count; ++i) {
            // No comma follows the last cell, so it ends with the line.
            const std::size_t comma = std::min(line.find(',', cell), line.size());
            record.push_back(unhex(line.substr(cell, comma - cell)));
            cell = comma + 1;
        }
    }
    return records;
}

} // namespace

Records readCsvWithPython(const std::string& text)
{
    return readWithPython("csv", text);
}

Records readJsonWithPython(const std::string& text)
{
    return readWithPython("json", text);
}
