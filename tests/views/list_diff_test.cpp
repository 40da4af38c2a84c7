/*
 * Compares two versions of one list, matched by nickname, and checks the resulting table of
 * changes: one row per changed cell, and one for a row that was added or removed. Small helpers
 * build lists with three columns so that the expected table can be read next to its input. Later
 * tests follow a change to the place the window should open, pin the names of the lists that can
 * be compared, and check how the window's own table sorts.
 */
#include "views/changes_list.h"
#include "views/list_diff.h"

#include "model/records.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps only the text of the changes. The record pointers are checked in a test of their own.
Rows cells(const std::vector<ChangeRow>& changes)
{
    Rows out;
    for (const ChangeRow& change : changes)
        out.push_back(change.cells);
    return out;
}

KeyedRows rows(std::vector<KeyedRow> list)
{
    return {{"Gun", "Hull Dmg", "Nickname"}, std::move(list)};
}

// The cells must stand in the order of the columns in rows(). The nickname is passed both as the
// key and as the last cell, and the record pointer is optional because the text comparisons do not
// need it.
KeyedRow gun(const std::string& nickname, const std::string& name, const std::string& damage,
             const void* record = nullptr)
{
    return {nickname, name, {name, damage, nickname}, record};
}

TEST(ListDiff, ChangedCellsAddedAndRemovedRows)
{
    const KeyedRows before = rows({gun("a", "Alpha", "1.00"), gun("b", "Beta", "2.00"), gun("c", "Gamma", "3.00")});
    const KeyedRows after = rows({gun("a", "Alpha", "1.00"), gun("c", "Gamma II", "4.00"), gun("d", "Delta", "5.00")});
    // Row "a" is the same on both sides and gives nothing, while "c" differs in two cells and
    // gives two rows. A changed row carries the newer name, Gamma II, and a removed one the only
    // name it has. Removed rows come last.
    EXPECT_EQ(cells(changeRows(before, after)), (Rows{
                                                    {"changed", "c", "Gamma II", "Gun", "Gamma", "Gamma II"},
                                                    {"changed", "c", "Gamma II", "Hull Dmg", "3.00", "4.00"},
                                                    {"added", "d", "Delta", "", "", ""},
                                                    {"removed", "b", "Beta", "", "", ""},
                                                }));
    EXPECT_TRUE(changeRows(after, after).empty());
    EXPECT_EQ(changeColumns(), (std::vector<std::string>{"Change", "Nickname", "Name", "Column", "Before", "After"}));
}

// A nickname seen twice in one list: the first row of one side goes with the first of the other.
TEST(ListDiff, ANicknameSeenTwiceIsMatchedInOrder)
{
    const KeyedRows before = rows({gun("a", "First", "1.00"), gun("a", "Second", "2.00")});
    const KeyedRows changedSecond = rows({gun("a", "First", "1.00"), gun("a", "Second", "9.00")});
    // Matching by nickname alone could compare "Second" with "First" and report false changes.
    // Pairing by position leaves a single difference, 2.00 to 9.00, and a surplus row below counts
    // as added or removed.
    EXPECT_EQ(cells(changeRows(before, changedSecond)), (Rows{{"changed", "a", "Second", "Hull Dmg", "2.00", "9.00"}}));

    const KeyedRows third = rows({gun("a", "First", "1.00"), gun("a", "Second", "2.00"), gun("a", "Third", "3.00")});
    EXPECT_EQ(cells(changeRows(before, third)), (Rows{{"added", "a", "Third", "", "", ""}}));
    EXPECT_EQ(cells(changeRows(third, before)), (Rows{{"removed", "a", "Third", "", "", ""}}));
}

// Added and changed rows name this install's record, which the window opens; a removed row has none.
TEST(ListDiff, RowsNameTheRecordTheyAreAbout)
{
    // Only the addresses of these records matter. Separate old and new records for "a" show which
    // side the change refers to.
    GunRec oldA{}, newA{}, newB{}, oldC{};
    const KeyedRows before = rows({gun("a", "Alpha", "1.00", &oldA), gun("c", "Gamma", "3.00", &oldC)});
    const KeyedRows after = rows({gun("a", "Alpha", "2.00", &newA), gun("b", "Beta", "2.00", &newB)});
    const std::vector<ChangeRow> changes = changeRows(before, after);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].record, &newA);
    EXPECT_EQ(changes[1].record, &newB);
    EXPECT_EQ(changes[2].record, nullptr);

    const auto place = changePlace("guns", changes[0]);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->master, ListId::Guns);
    EXPECT_EQ(place->record, &newA);
    EXPECT_EQ(place->lower, nullptr);
    EXPECT_FALSE(changePlace("guns", changes[2]));
    // The change itself has a record. It is the list name that gives no place, as base-goods is
    // not among the lists that can be compared.
    EXPECT_FALSE(changePlace("base-goods", changes[0]));

    // A market row opens its base, then its entry among the base's goods.
    BaseRec base{};
    MarketGoodRec entry{};
    entry.base = &base;
    // The record travels as an untyped pointer, so the list name decides what it is read as. Under
    // "markets" it must be a market entry whose base is set, because the base is what opens in the
    // upper list.
    const auto market = changePlace("markets", ChangeRow{{}, &entry});
    ASSERT_TRUE(market);
    EXPECT_EQ(market->master, ListId::Bases);
    EXPECT_EQ(market->record, &base);
    EXPECT_EQ(market->lower, &entry);
}

TEST(ListDiff, TheListsACompareTakes)
{
    const std::vector<std::string> names(diffListNames().begin(), diffListNames().end());
    EXPECT_EQ(names, (std::vector<std::string>{"bases", "factions", "commodities", "guns", "missiles", "mines",
                                               "shields", "thrusters", "ships", "loadouts", "npc-ships", "power", "markets"}));
    EXPECT_TRUE(isDiffList("markets"));
    EXPECT_FALSE(isDiffList("base-goods"));
    EXPECT_FALSE(isDiffList(""));
}

// The window's header clicks order the table as zedrin-cli diff --sort does: by a column's text,
// rows with the same text in the table's own order whichever the direction.
TEST(ChangesList, SortsByTextAndKeepsTheTableOrderForTies)
{
    auto row = [](const char* change, const char* nickname) {
        return ChangeRow{{change, nickname, "", "", "", ""}, nullptr};
    };
    CFLChangesLst list;
    list.Init();
    list.setChanges({row("removed", "x"), row("added", "b"), row("changed", "a"), row("added", "c"), row("added", "a")});
    auto order = [&] {
        std::string out;
        for (std::size_t i = 0; i < list.rowCount(); ++i)
            out += list.cellText(i, 0).substr(0, 1) + list.cellText(i, 1) + " ";
        return out;
    };
    // The table starts sorted by its first column, ascending. The three added rows keep the order
    // b, c, a in which they were passed in, and they keep it again when the next click turns the
    // direction round.
    EXPECT_EQ(order(), "ab ac aa ca rx ");
    list.OnColumnClick(0);
    EXPECT_EQ(order(), "rx ca ab ac aa ");
    list.OnColumnClick(1);
    EXPECT_EQ(order(), "ca aa ab ac rx ");
    EXPECT_EQ(list.columnCount(), 6);
    // change() takes the number of a displayed row: row 0 is now the changed "a", although the
    // first row passed in was the removed "x".
    EXPECT_EQ(list.change(0).cells[0], "changed");
}

} // namespace
