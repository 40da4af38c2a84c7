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

} // namespace
