/*
 * Writes a list's titles and cells as TSV, CSV or JSON. columnsOf and rowCells turn a list into
 * headings and cell texts, and writeRows sends them to the stream in the chosen format, asking for
 * one row at a time through a callback. writeTable feeds it from a finished table and writeList
 * straight from the list. Text passes through validUtf8 on its way out, except cells written as
 * JSON numbers, which isNumber has already limited to plain characters.
 */
#include "views/table_output.h"

#include "views/list_ctrl.h"
#include "views/list_texts.h"

#include <algorithm>
#include <cstdio>
#include <functional>

// A minutes column becomes two: the title itself, then the title with " (s)" for its seconds,
// marked as numeric and left out of TSV. The three vectors grow together, so one index fits them
// all.
ListTable columnsOf(const CFLListCtrl& list)
{
    ListTable table;
    for (int column = 0; column < list.columnCount(); ++column) {
        table.columns.push_back(list.columns()[column].title);
        table.numeric.push_back(list.isNumericColumn(column));
        table.notInTsv.push_back(false);
        if (list.isMinutesColumn(column)) {
            table.columns.push_back(table.columns.back() + " (s)");
            table.numeric.push_back(true);
            table.notInTsv.push_back(true);
        }
    }
    return table;
}

// Must add cells in the same order as columnsOf adds titles, or values land under the wrong
// heading. A minutes cell of "1:30" is followed by its 90 seconds as format2 writes them.
void rowCells(CFLListCtrl& list, std::size_t row, std::vector<std::string>& cells)
{
    cells.clear();
    for (int column = 0; column < list.columnCount(); ++column) {
        cells.push_back(list.cellText(row, column));
        if (list.isMinutesColumn(column))
            cells.push_back(format2(list.columnSeconds(row, column)));
    }
}

ListTable tableOf(CFLListCtrl& list, std::size_t maxRows)
{
    ListTable table = columnsOf(list);
    // The row is added empty and filled in place, which saves copying its cells.
    for (std::size_t row = 0; row < list.rowCount() && row < maxRows; ++row)
        rowCells(list, row, table.rows.emplace_back());
    return table;
}

namespace {

// The length of the valid UTF-8 sequence at the start of text, or 0.
std::size_t sequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty; validUtf8's loop condition sees
    // to that.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // Leads from 0x80 to 0xC1 match no branch and give 0: they are continuation bytes, or the two
    // leads that could begin nothing but overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else
        return 0;
    // The length test has to come first, since it keeps byte(1) and the loop below from reading
    // past the end of a sequence that is cut short.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// The output has no quoting, so each tab, carriage return and line feed becomes one space. A line
// break written as "\r\n" therefore leaves two spaces.
void writeTsvCell(std::ostream& out, std::string_view text)
{
    // Runs between the characters that would break a line or a column go out whole.
    const std::string valid = validUtf8(text);
    std::string_view rest = valid;
    for (std::size_t breaker = rest.find_first_of("\t\r\n"); breaker != std::string_view::npos;
         breaker = rest.find_first_of("\t\r\n")) {
        out.write(rest.data(), static_cast<std::streamsize>(breaker));
        out.put(' ');
        rest.remove_prefix(breaker + 1);
    }
    out.write(rest.data(), static_cast<std::streamsize>(rest.size()));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number, as the lists write them: a sign, digits with a point, an exponent.
bool isNumber(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "." or a lone
    // sign fails.
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    // The whole text must be used up, so "12 km" is no number although it starts with one.
    return i == text.size();
}

// A text a spreadsheet would take for a formula (=HYPERLINK(...), -2+3, @SUM(...)) when it opens
// the file; a number stays a number.
bool startsLikeAFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
           !isNumber(text);
}

void writeCsvCell(std::ostream& out, std::string_view text)
{
    std::string cell = validUtf8(text);
    // The test runs before the quoting below, so the apostrophe ends up inside the quotes: =A1,B1
    // is written as "'=A1,B1".
    if (startsLikeAFormula(cell))
        cell.insert(0, 1, '\''); // a spreadsheet shows the text and drops the apostrophe
    // A cell is quoted when it holds a separator, a quote or a line break. Quotes inside are
    // doubled, so a"b becomes "a""b".
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        out << cell;
        return;
    }
    out << '"';
    for (char c : cell) {
        if (c == '"')
            out << '"';
        out << c;
    }
    out << '"';
}

// A number as JSON writes it: no plus sign, no leading zeros, digits on both sides of a point.
std::string jsonNumber(std::string_view text)
{
    // Expects a text that isNumber has accepted, hence the unchecked first character. "+007.50"
    // becomes 7.50, "-.5" becomes -0.5 and "3." becomes 3.
    std::string out;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        if (text[i++] == '-')
            out += '-';
    const std::size_t integer = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    std::string_view digits = text.substr(integer, i - integer);
    // Stops at the last digit, so "000" still leaves a 0.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    out += digits.empty() ? "0" : std::string(digits);
    if (i < text.size() && text[i] == '.') {
        // Steps past the point first; it is written out below only if digits follow it.
        const std::size_t fraction = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i > fraction)
            out.append(".").append(text.substr(fraction, i - fraction));
    }
    out += text.substr(i); // the exponent, which JSON takes as the lists write it
    return out;
}

void writeJsonArray(std::ostream& out, const std::vector<std::string>& texts, const std::vector<bool>& numeric = {})
{
    out << '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            out << ", ";
        // The bounds test lets titles be written without the numeric argument: with no flags,
        // every text is written as a string.
        const bool isNumeric = i < numeric.size() && numeric[i];
        // An empty numeric cell becomes null, as JSON has no empty number.
        if (isNumeric && texts[i].empty())
            out << "null";
        else if (isNumeric && isNumber(texts[i]))
            out << jsonNumber(texts[i]);
        else
            writeJsonString(out, texts[i]); // a numeric column's cell that holds no number keeps its text
    }
    out << ']';
}

// The cells of row i into cells.
using RowCells = std::function<void(std::size_t i, std::vector<std::string>& cells)>;

// The titles, then each row as soon as its cells are made.
void writeRows(std::ostream& out, std::string_view listName, const ListTable& head, std::size_t rows,
               const RowCells& rowCells, TableFormat format)
{
    // One vector serves every row, so rowCells has to replace its contents and not add to them.
    std::vector<std::string> cells;
    // Shared by TSV and CSV, which differ in separator, line end and cell writer. Titles and rows
    // go through the same line function, so a skipped column disappears from both.
    const auto lines = [&](char separator, const char* lineEnd, auto writeCell) {
        const bool tsv = format == TableFormat::Tsv;
        auto line = [&](const std::vector<std::string>& texts) {
            bool first = true;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (tsv && i < head.notInTsv.size() && head.notInTsv[i])
                    continue;
                // The flag, not the index, decides on the separator, because skipped columns would
                // otherwise leave stray ones behind.
                if (!first)
                    out << separator;
                first = false;
                writeCell(out, texts[i]);
            }
            out << lineEnd;
        };
        line(head.columns);
        for (std::size_t i = 0; i < rows; ++i) {
            rowCells(i, cells);
            line(cells);
        }
    };
    switch (format) {
    case TableFormat::Tsv:
        lines('\t', "\n", writeTsvCell);
        break;
    case TableFormat::Csv:
        lines(',', "\r\n", writeCsvCell);
        break;
    case TableFormat::Json:
        // The object is written piece by piece, so the rows need not be held in memory together.
        // Each row is an array whose positions match those in "columns".
        out << "{\"list\": ";
        writeJsonString(out, listName);
        out << ", \"columns\": ";
        writeJsonArray(out, head.columns);
        out << ", \"rows\": [";
        for (std::size_t i = 0; i < rows; ++i) {
            if (i)
                out << ", ";
            rowCells(i, cells);
            writeJsonArray(out, cells, head.numeric);
        }
        out << "]}\n";
        break;
    }
}

} // namespace

void writeJsonString(std::ostream& out, std::string_view text)
{
    out << '"';
    // The repaired copy lives until the loop ends. Bytes from 0x80 up are then parts of valid
    // sequences and go out unchanged.
    for (char c : validUtf8(text)) {
        switch (c) {
        case '"': out << "\\\""; break;
        case '\\': out << "\\\\"; break;
        case '\b': out << "\\b"; break;
        case '\f': out << "\\f"; break;
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        case '\t': out << "\\t"; break;
        default:
            // The cast matters where char is signed: without it the bytes of non-ASCII characters
            // would be negative and be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out << escape;
            } else {
                out << c;
            }
        }
    }
    out << '"';
}

std::optional<TableFormat> tableFormatForPath(std::string_view path)
{
    // Searching for separators along with the dot keeps a dot in a folder name from counting: in
    // "out.d/list" the slash is found last, so there is no format. "my.list.CSV" gives CSV.
    const std::size_t dot = path.find_last_of("./\\");
    if (dot == std::string_view::npos || path[dot] != '.')
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    // Lowers ASCII letters by hand, so the result does not depend on the locale.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension == "tsv")
        return TableFormat::Tsv;
    if (extension == "csv")
        return TableFormat::Csv;
    if (extension == "json")
        return TableFormat::Json;
    return std::nullopt;
}

std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        } else {
            // These three bytes are U+FFFD, the replacement character. One bad byte is dropped at
            // a time and reading resumes at the next, so a three-byte sequence cut off after two
            // bytes gives two of them, and the text after it survives.
            out.append("\xEF\xBF\xBD");
            text.remove_prefix(1);
        }
    }
    return out;
}

void writeTable(std::ostream& out, std::string_view listName, const ListTable& table, TableFormat format)
{
    writeRows(
        out, listName, table, table.rows.size(),
        [&](std::size_t i, std::vector<std::string>& cells) { cells = table.rows[i]; }, format);
}

// Each row's cells are made just before they are written, so a long list is not first copied into
// a table as tableOf would do. With maxRows at 0 the titles are still written.
void writeList(std::ostream& out, std::string_view listName, CFLListCtrl& list, TableFormat format, std::size_t maxRows)
{
    writeRows(
        out, listName, columnsOf(list), std::min(list.rowCount(), maxRows),
        [&](std::size_t row, std::vector<std::string>& cells) { rowCells(list, row, cells); },
        format);
}
