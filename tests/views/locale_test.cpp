// Qt sets the C library's locale from the environment: under a locale whose decimal mark is a
// comma the lists, their plots and their exports still write and read points.
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"
#include "views/list_texts.h"
#include "views/plot_points.h"
#include "views/route_list.h"
#include "views/table_output.h"
#include "views/tools_sources.h"
#include "views/view_lists.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <string>

namespace {

class CommaLocale : public testing::Test {
protected:
    void SetUp() override
    {
        // The string behind setlocale's pointer may be overwritten by the next call, so the old
        // locale is copied before it is changed; TearDown restores it from this copy.
        before_ = std::setlocale(LC_ALL, nullptr);
        // A skip in SetUp leaves the test body out, but TearDown still runs and needs before_
        // already set.
        if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
            GTEST_SKIP() << "no ru_RU.UTF-8 locale here";
        // Proves that the C library now writes 1.5 as 1,5; under a locale that kept the point, the
        // checks below would pass without testing anything.
        char text[8];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        ASSERT_STREQ(text, "1,5") << "the locale writes a comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, before_.c_str()); }

private:
    std::string before_;
};

// Gives the index of the first column with exactly this title, or -1, which must be ruled out
// before the index is used.
int columnTitled(const CFLListCtrl& list, const std::string& title)
{
    for (int c = 0; c < list.columnCount(); ++c)
        if (list.columns()[c].title == title)
            return c;
    return -1;
}

} // namespace

TEST_F(CommaLocale, ListsPlotsAndExportsKeepThePoint)
{
    EXPECT_EQ(formatFloat("%.2f", 1200), "1200.00");
    EXPECT_EQ(formatFloat("%.4f", -0.5), "-0.5000");
    EXPECT_EQ(minutesText(61.2), "1:01");

    CGameData store;
    CTools tools(store);
    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
    const auto names = makeNameSource(tools);
    CViewLists lists(store, *names);
    CFLListCtrl& guns = lists.list(*listNamed("guns"));
    guns.setExtraColumns(true);
    guns.Init();
    guns.Load();
    ASSERT_GT(guns.rowCount(), 0u);
    for (std::size_t row = 0; row < guns.rowCount(); ++row)
        for (int column = 0; column < guns.columnCount(); ++column) {
            // Only numeric columns are held to this, since a name or other text may rightly
            // contain a comma.
            if (guns.isNumericColumn(column))
                EXPECT_EQ(guns.cellText(row, column).find(','), std::string::npos) << guns.cellText(row, column);
        }

    std::vector<std::size_t> rows(guns.rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    const int price = columnTitled(guns, "Price");
    const int dps = columnTitled(guns, "Hull DPS");
    ASSERT_GE(price, 0);
    ASSERT_GE(dps, 0);
    EXPECT_FALSE(plotPoints(guns, rows, price, dps).empty()) << "the plot reads the cells";

    std::ostringstream json;
    writeTable(json, "guns", tableOf(guns), TableFormat::Json);
    // A price such as 1200.00 followed by the separator gives ".00, " in the output; a decimal
    // comma would give ",00".
    EXPECT_NE(json.str().find(".00, "), std::string::npos) << json.str();
    EXPECT_EQ(json.str().find(",00"), std::string::npos) << json.str();
}
