/*
 * Checks how one table is written as TSV, CSV and JSON. A table with awkward cells goes through
 * each format: TSV is compared as text, while CSV and JSON are read back and must give the same
 * cells again. Further tests cover the cells that are changed on purpose: formulas in CSV, numbers
 * in JSON and bytes that are not UTF-8. The choice of a format from a file name comes last.
 */
#include "output_reader.h"
#include "views/table_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Cells that every format must carry through: separators, quotes, line ends, escapes, UTF-8.
const ListTable kAwkward{
    {"Name", "Reputation [-1\xC3\xB7"
             "1]",
     "Params"},
    {{"plain", "1.00", ""},
     {"comma, and \"quotes\"", "line\r\nbreak", "tab\there"},
     {"back\\slash", "bell\x07 and \x1f", "R\xC3\xBCgen Station"}},
};

// Writes into a string stream, so the result holds exactly the bytes of the format, line ends
// included.
std::string written(const ListTable& table, TableFormat format, const char* name = "bases")
{
    std::ostringstream out;
    writeTable(out, name, table, format);
    return out.str();
}

TEST(TableOutput, TsvWritesTabsAndLineEndsInsideCellsAsSpaces)
{
    // Each tab, CR or LF becomes one space, so "\r\n" leaves two. Other control characters, quotes
    // and backslashes pass unchanged.
    EXPECT_EQ(written(kAwkward, TableFormat::Tsv),
              "Name\tReputation [-1\xC3\xB7"
              "1]\tParams\n"
              "plain\t1.00\t\n"
              "comma, and \"quotes\"\tline  break\ttab here\n"
              "back\\slash\tbell\x07 and \x1f\tR\xC3\xBCgen Station\n");
}

TEST(TableOutput, CsvReadsBackWithAStandardReader)
{
    const std::string csv = written(kAwkward, TableFormat::Csv);
    // Takes the text up to the end of the first data row. The search starts at "plain" because the
    // titles end with the same "\r\n".
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("plain"))), "Name,Reputation [-1\xC3\xB7"
                                                                  "1],Params\r\nplain,1.00,");
    // The titles are the first record, and the cells are expected unchanged, even the line end
    // inside a quoted one.
    Records expected{kAwkward.columns};
    expected.insert(expected.end(), kAwkward.rows.begin(), kAwkward.rows.end());
    EXPECT_EQ(readCsv(csv), expected);
}

// A spreadsheet runs a cell that begins with =, +, -, @, a tab or a CR as a formula: in CSV such a
// cell gets an apostrophe, unless it is a number. TSV and JSON carry the text as it is.
TEST(TableOutput, CsvCellsThatASpreadsheetWouldRunGetAnApostrophe)
{
    // The whole cell has to be one number to go without the apostrophe: "-e5" has no digits before
    // its exponent, "-1e" none after it, and "-1.00 2.00" is two numbers. The apostrophe goes
    // inside the quotes when a cell needs both.
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"http://x\",\"Gun\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"Gun\"\")\""},
        {"+1 shield", "'+1 shield"},
        {"-", "'-"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tindented", "'\tindented"},
        {"\rcarriage", "\"'\rcarriage\""},
        {"-1.00 2.00", "'-1.00 2.00"},
        {"-e5", "'-e5"},
        {"-1e", "'-1e"},
        {"-0.60", "-0.60"},
        {"-1", "-1"},
        {"+2.5e-3", "+2.5e-3"},
        {"-.5", "-.5"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const auto& [cell, csv] : cases)
        EXPECT_EQ(written({{"C"}, {{cell}}}, TableFormat::Csv), std::string("C\r\n") + csv + "\r\n") << cell;
    const ListTable formula{{"Name"}, {{"=1+1"}, {"-5"}}};
    EXPECT_EQ(written(formula, TableFormat::Tsv), "Name\n=1+1\n-5\n");
    EXPECT_EQ(written(formula, TableFormat::Json), "{\"list\": \"bases\", \"columns\": [\"Name\"], \"rows\": [[\"=1+1\"], [\"-5\"]]}\n");
}

TEST(TableOutput, JsonReadsBackWithAStandardReader)
{
    const std::string json = written(kAwkward, TableFormat::Json, "faction-reps");
    EXPECT_EQ(json.substr(0, 40), "{\"list\": \"faction-reps\", \"columns\": [\"Na");
    Records expected{{"faction-reps"}, kAwkward.columns};
    expected.insert(expected.end(), kAwkward.rows.begin(), kAwkward.rows.end());
    EXPECT_EQ(readJson(json), expected);

    // A table without rows still gives its list name and titles.
    const Records empty = readJson(written({{"Ship"}, {}}, TableFormat::Json, "ships"));
    EXPECT_EQ(empty, (Records{{"ships"}, {"Ship"}}));
}

TEST(TableOutput, JsonWritesTheCellsOfNumericColumnsAsNumbers)
{
    // The third list marks the numeric columns. Name is not one of them, so its "12" stays a
    // quoted string.
    ListTable table{{"Name", "Price", "Ratio"}, {}, {false, true, true}};
    // JSON allows no plus sign, no leading zeros and no bare point, so "007" becomes 7 and "-.5"
    // becomes -0.5. Text that is no number stays a string even in a numeric column.
    const std::pair<const char*, const char*> cases[] = {
        {"1.00", "1.00"},
        {"-0.60", "-0.60"},
        {"1000000", "1000000"},
        {"", "null"},
        {"+2.5e-3", "2.5e-3"},
        {"007", "7"},
        {"-.5", "-0.5"},
        {"5.", "5"},
        {"0", "0"},
        {"n/a", "\"n/a\""},
        {"1e", "\"1e\""},
        {"inf", "\"inf\""},
    };
    // The list name and the titles come before the rows when read back, so case i is record i + 2.
    // The empty cell, case 3, is the record at index 5 below.
    for (const auto& [cell, json] : cases)
        table.rows.push_back({"12", cell, cell});
    std::string expected = "{\"list\": \"guns\", \"columns\": [\"Name\", \"Price\", \"Ratio\"], \"rows\": [";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expected += std::string(i ? ", " : "") + "[\"12\", " + cases[i].second + ", " + cases[i].second + "]";
    EXPECT_EQ(written(table, TableFormat::Json, "guns"), expected + "]}\n");
    // The strict reader takes it: a number is its text, null an empty one.
    EXPECT_EQ(readJson(written(table, TableFormat::Json, "guns"))[5], (std::vector<std::string>{"12", "", ""}));
    // TSV and CSV carry the texts as they are.
    EXPECT_EQ(written({{"C"}, {{"007"}}, {true}}, TableFormat::Tsv), "C\n007\n");
}

TEST(TableOutput, BytesThatAreNotUtf8BecomeReplacementCharacters)
{
    // This is U+FFFD in UTF-8. Each bad byte gives one of its own, so a surrogate of three bytes
    // gives three and a character cut after two bytes gives two.
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(validUtf8("R\xFCgen"), "R" + replacement + "gen"); // a Windows-1252 letter
    EXPECT_EQ(validUtf8("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x9A\x80"), "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x9A\x80");
    EXPECT_EQ(validUtf8("\xC0\xAF"), replacement + replacement);                   // overlong
    EXPECT_EQ(validUtf8("\xED\xA0\x80"), replacement + replacement + replacement); // a surrogate
    EXPECT_EQ(validUtf8("end\xE2\x82"), "end" + replacement + replacement);        // cut short
    const ListTable windows{{"Base"}, {{"Smugglers\x92 Den"}}};
    EXPECT_EQ(readJson(written(windows, TableFormat::Json)),
              (Records{{"bases"}, {"Base"}, {"Smugglers" + replacement + " Den"}}));
}

TEST(TableOutput, FormatFollowsTheFileExtension)
{
    EXPECT_EQ(tableFormatForPath("/tmp/guns.csv"), TableFormat::Csv);
    EXPECT_EQ(tableFormatForPath("C:\\Mods\\Guns.TSV"), TableFormat::Tsv);
    EXPECT_EQ(tableFormatForPath("guns.Json"), TableFormat::Json);
    // Only the ending of the last path part counts, so a folder named my.csv or an earlier ".csv"
    // in the name chooses nothing.
    for (const char* path : {"guns", "guns.xls", "/tmp/my.csv/guns", "guns.csv.bak", ".csv/x", ""})
        EXPECT_EQ(tableFormatForPath(path), std::nullopt) << path;
}

} // namespace
