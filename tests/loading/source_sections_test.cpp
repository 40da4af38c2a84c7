#include "loading/source_sections.h"

#include <gtest/gtest.h>

namespace {

// Texts as mods write them: indented headers and keys, names in any case, comments after values,
// blank lines between sections and no final line end.
TEST(SourceSections, SectionsNamedByTheirNicknameWithTheirLines)
{
    const std::string text = "; header comment\n"
                             "[Gun]\n"
                             "nickname = other_gun\n"
                             "\n"
                             "  [gun]\n"
                             "   NickName =  MX_Gun ; the one\n"
                             "hit_pts = 10\n"
                             "\n"
                             "\t\n"
                             "[Good]\n"
                             "equipment = mx_gun\n"
                             "nickname=mx_gun";
    const std::vector<SourceSection> found = sectionsNamed(text, "mx_gun");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 5u);
    EXPECT_EQ(found[0].text, "  [gun]\n   NickName =  MX_Gun ; the one\nhit_pts = 10");
    EXPECT_EQ(found[1].line, 10u);
    EXPECT_EQ(found[1].text, "[Good]\nequipment = mx_gun\nnickname=mx_gun");

    // A key before any header, a value that only begins with the nickname, or another key that
    // names it define nothing.
    EXPECT_TRUE(sectionsNamed("nickname = mx_gun\n[Gun]\nnickname = mx_gun_02\nequipment = mx_gun\n", "mx_gun").empty());
    EXPECT_TRUE(sectionsNamed("", "mx_gun").empty());
}

TEST(SourceSections, SectionsByAnyKeyWithOnlyTheLinesAsked)
{
    const std::string text = "[BaseGood]\n"
                             "base = b1\n"
                             "MarketGood = gun, 0, -1\n"
                             "MarketGood = pkg, 8 ; the ship\n"
                             "MarketGood = other\n"
                             "\n"
                             "[BaseGood]\n"
                             "base = b2\n"
                             "MarketGood = pkg_2\n";
    const std::string_view keep[] = {"base"};
    const std::vector<SourceSection> found = sectionsWhere(text, "marketgood", "PKG", keep);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "[BaseGood]\nbase = b1\n; ...\nMarketGood = pkg, 8 ; the ship\n; ...");
    const std::size_t lines[] = {1, 2, 3, 4, 5};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(found[0].fileLine(i), lines[i]) << i;
    EXPECT_EQ(keyValues(found[0], "MarketGood"), std::vector<std::string>{"pkg"});

    // The section that holds a line, whole; a blank line at its end still belongs to it.
    const std::optional<SourceSection> second = sectionAt(text, 9);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->line, 7u);
    EXPECT_EQ(second->text, "[BaseGood]\nbase = b2\nMarketGood = pkg_2");
    ASSERT_TRUE(sectionAt(text, 6));
    EXPECT_EQ(sectionAt(text, 6)->line, 1u);
    EXPECT_FALSE(sectionAt("; before any header\n[A]\n", 1));
    EXPECT_FALSE(sectionAt(text, 99));
}

} // namespace
