/*
 * Loads the sample install and checks that SortItems() leaves the rows of a list in the order its
 * own Compare() gives. Records go from the store through CViewLists into the lists, and rows are
 * compared by their data pointers, so two rows with equal text still count as different. Column
 * and direction live in the list, so setSortOrder() has to come before both the expected order and
 * the real sort.
 */
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"
#include "views/tools_sources.h"
#include "views/view_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<const void*> rowsOf(const CFLListCtrl& list)
{
    std::vector<const void*> rows;
    for (std::size_t i = 0; i < list.rowCount(); ++i)
        rows.push_back(list.rowData(i));
    return rows;
}

// Lists sort by keys made once per row; the order must be the one their comparison gives, for
// every column in both directions.
TEST(SampleSort, EveryColumnSortsAsTheListsComparisonOrders)
{
    CGameData store;
    CTools tools(store);
    RecordingSink sink;
    tools.setSink(&sink);
    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
    const auto names = makeNameSource(tools);
    CViewLists lists(store, *names);
    ASSERT_TRUE(lists.Init());
    ASSERT_TRUE(lists.Load());
    lists.selectRecord(ListId::Bases, TabBases, store.bases.atPosition(1), true);
    lists.selectRecord(ListId::Guns, TabGuns, store.guns.atPosition(1), true);
    lists.selectRecord(ListId::Factions, TabFactions, store.factions.atPosition(1), true);

    const ListId sorted[] = {ListId::Bases, ListId::Factions, ListId::Commodities, ListId::Guns,
                             ListId::Missiles, ListId::Mines, ListId::Shields, ListId::Thrusters,
                             ListId::Ships, ListId::BaseGoods, ListId::RelatedBases, ListId::FactionReps};
    int checked = 0;
    for (ListId id : sorted) {
        CFLListCtrl& list = lists.list(id);
        if (list.rowCount() < 2)
            continue;
        ++checked;
        for (int column = 0; column < list.columnCount(); ++column)
            for (bool ascending : {true, false}) {
                list.setSortOrder(column, ascending);
                // Compare() takes no column or direction, so the expected order follows the
                // settings just given and starts from the rows as they stand. stable_sort keeps
                // ties in that order, so SortItems() has to keep them too.
                std::vector<const void*> expected = rowsOf(list);
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](const void* a, const void* b) { return list.Compare(a, b) < 0; });
                list.SortItems();
                EXPECT_EQ(rowsOf(list), expected) << "list " << static_cast<int>(id) << " column " << column
                                                  << (ascending ? " ascending" : " descending");
            }
    }
    // Lists with fewer than two rows are skipped above; without this floor the test would pass
    // even if all of them were empty.
    EXPECT_GE(checked, 9);
}

} // namespace
