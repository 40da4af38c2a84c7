#include "views/list_diff.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

KeyedRows rows(std::vector<KeyedRow> list)
{
    return {{"Gun", "Hull Dmg", "Nickname"}, std::move(list)};
}

KeyedRow gun(const std::string& nickname, const std::string& name, const std::string& damage)
{
    return {nickname, name, {name, damage, nickname}};
}

TEST(ListDiff, ChangedCellsAddedAndRemovedRows)
{
    const KeyedRows before = rows({gun("a", "Alpha", "1.00"), gun("b", "Beta", "2.00"), gun("c", "Gamma", "3.00")});
    const KeyedRows after = rows({gun("a", "Alpha", "1.00"), gun("c", "Gamma II", "4.00"), gun("d", "Delta", "5.00")});
    EXPECT_EQ(changeRows(before, after), (Rows{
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
    EXPECT_EQ(changeRows(before, changedSecond), (Rows{{"changed", "a", "Second", "Hull Dmg", "2.00", "9.00"}}));

    const KeyedRows third = rows({gun("a", "First", "1.00"), gun("a", "Second", "2.00"), gun("a", "Third", "3.00")});
    EXPECT_EQ(changeRows(before, third), (Rows{{"added", "a", "Third", "", "", ""}}));
    EXPECT_EQ(changeRows(third, before), (Rows{{"removed", "a", "Third", "", "", ""}}));
}

} // namespace
