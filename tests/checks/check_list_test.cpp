// The report as a list of the list family: what the window shows and zedrin-cli check prints.
#include "views/check_list.h"
#include "views/table_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The problem words give each row's place by line number: first is 9, second 12, third 100. The
// rows are handed over as second, first, third.
std::vector<CheckRow> someRows()
{
    return {
        {Severity::Warning, "DATA/b.ini", "/i/DATA/b.ini", 12, "Object", "goto", "a", "second", 2},
        {Severity::Error, "DATA/a.ini", "/i/DATA/a.ini", 9, "Good", "hull", "b", "first", 1},
        {Severity::Error, "DATA/b.ini", "/i/DATA/b.ini", 100, "Object", "base", "c", "third", 2},
    };
}

std::vector<std::string> column(CFLCheckLst& list, int column)
{
    std::vector<std::string> cells;
    for (std::size_t row = 0; row < list.rowCount(); ++row)
        cells.push_back(list.cellText(row, column));
    return cells;
}

TEST(CheckList, LinesSortAsNumbersAndTiesKeepTheReportsOrder)
{
    CFLCheckLst list;
    list.Init();
    list.setSortOrder(CFLCheckLst::LineColumn, true);
    list.setRows(someRows());
    // Compared as text, 100 would come before 12 and 12 before 9.
    EXPECT_EQ(column(list, CFLCheckLst::LineColumn), (std::vector<std::string>{"9", "12", "100"}));
    EXPECT_EQ(list.errors(), 2u);
    EXPECT_EQ(list.warnings(), 1u);

    list.setSortOrder(CFLCheckLst::SeverityColumn, false);
    list.setRows(someRows());
    EXPECT_EQ(column(list, CFLCheckLst::ProblemColumn), (std::vector<std::string>{"second", "first", "third"}));
}

TEST(CheckList, JsonGivesLinesAsNumbers)
{
    CFLCheckLst list;
    list.Init();
    list.setRows({someRows()[1]});
    std::ostringstream out;
    writeTable(out, "check", tableOf(list), TableFormat::Json);
    EXPECT_EQ(out.str(), "{\"list\": \"check\", \"columns\": [\"Severity\", \"File\", \"Line\", \"Section\", \"Key\", "
                         "\"Nickname\", \"Problem\"], \"rows\": [[\"error\", \"DATA/a.ini\", 9, \"Good\", \"hull\", "
                         "\"b\", \"first\"]]}\n");
}

} // namespace
