#include "platform/case_fold.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseFold, FoldsLettersOfEveryScriptOneToOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"R\xC3\x9C"
         "GEN Station",
         "r\xC3\xBCgen station"},                                             // Ü
        {"\xD0\x9C\xD0\x95\xD0\xA0\xD0\x98\xD0\x94\xD0\x98\xD0\x90\xD0\x9D",  // МЕРИДИАН
         "\xD0\xBC\xD0\xB5\xD1\x80\xD0\xB8\xD0\xB4\xD0\xB8\xD0\xB0\xD0\xBD"}, // меридиан
        {"\xCE\xA3\xCE\xB9\xCF\x82", "\xCF\x83\xCE\xB9\xCF\x83"},             // Σις: σισ
        {"\xE1\xBA\x9E \xC3\x9F", "\xC3\x9F \xC3\x9F"},                       // ẞ gives ß, ß stays
        {"\xE2\x84\xAA", "k"},                                                // the Kelvin sign: shorter
        {"\xC8\xBA", "\xE2\xB1\xA5"},                                         // Ⱥ: longer
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                             // Deseret, beyond 16 bits
        {"A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3"}, // no UTF-8: kept
        {"", ""},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(platform::foldCase(text), folded) << text;
    EXPECT_EQ(platform::foldCase(U'\u0130'), U'\u0130'); // İ folds to two characters only in full folding
    EXPECT_EQ(platform::foldCase(U'\u0101'), U'\u0101'); // between two capitals of a run stepping by two
    EXPECT_EQ(platform::foldCase(U'\u0100'), U'\u0101');
}

// A match in the folded text maps back to whole characters of the original.
TEST(CaseFold, OffsetsOfTheFoldedTextMapBackToTheOriginal)
{
    const std::string text = "\xE2\x84\xAA"
                             "x \xC8\xBA"
                             "y"; // K x Ⱥy: 3+1+1+2+1 bytes, folded 1+1+1+3+1
    ASSERT_EQ(platform::foldCase(text), "kx \xE2\xB1\xA5y");
    const std::pair<std::size_t, std::size_t> offsets[] = {{0, 0}, {1, 3}, {2, 4}, {3, 5}, {4, 7}, {6, 7}, {7, 8}, {9, 8}};
    for (const auto& [folded, original] : offsets)
        EXPECT_EQ(platform::unfoldedOffset(text, folded), original) << folded;
}

} // namespace
