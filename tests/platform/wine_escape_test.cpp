/*
 * Pins Wine's escaping of registry text and the lossless conversion between UTF-8 and UTF-16 that
 * goes with it. A table runs each text through the escape and back through the unescape, which
 * also reports how much input it used. Further tests cover forms that are read but not written,
 * input without its closing character, and broken UTF-8 or UTF-16.
 */
#include "platform/utf16.h"
#include "platform/wine_escape.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Unescapes a text that must have its end character. A missing end fails the test here, and used
// is then left as it was.
std::string unescaped(std::string_view text, char end, std::size_t* used = nullptr)
{
    std::string out;
    const auto n = wineUnescape(text, end, out);
    EXPECT_TRUE(n.has_value()) << text;
    if (used && n)
        *used = *n;
    return out;
}

} // namespace

// Each text as Wine writes it, and back.
TEST(WineEscape, TableBothWays)
{
    // Number escapes take their short form unless the next character could be read as another
    // digit. Byte 1 before x is \1, but before 7 it is \0017, three octal digits and then the 7.
    // In the same way é before z is \xe9, and before 1 it is \x00e91.
    const struct {
        const char* text;
        const char* specials;
        const char* escaped;
    } cases[] = {
        {"plain text 123", "\"\"", "plain text 123"},
        {"C:\\windows\\system32", "\"\"", "C:\\\\windows\\\\system32"},
        {"say \"hi\"", "\"\"", "say \\\"hi\\\""},
        {"[key] name", "[]", "\\[key\\] name"},
        {"quote \" in key", "[]", "quote \" in key"},
        {"a\nb\rc\td\ae\bf\vg\fh", "\"\"", "a\\nb\\rc\\td\\ae\\bf\\vg\\fh"},
        {"esc\x1b", "\"\"", "esc\\e"},
        {"\x01x", "\"\"", "\\1x"},
        {"\x01"
         "7",
         "\"\"", "\\0017"},
        {"\x1f", "\"\"", "\\37"},
        {"Rügen", "\"\"", "R\\xfcgen"},
        {"é1", "\"\"", "\\x00e91"},
        {"éA", "\"\"", "\\x00e9A"},
        {"éz", "\"\"", "\\xe9z"},
        {"Ключ", "\"\"", "\\x41a\\x43b\\x44e\\x447"},
        {"😀", "\"\"", "\\xd83d\\xde00"},
        {"", "\"\"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wineEscape(c.text, c.specials), c.escaped) << c.text;
        // The second special is the closing character: a quote for values, a bracket for key
        // names.
        const char end = c.specials[1];
        std::size_t used = 0;
        EXPECT_EQ(unescaped(std::string(c.escaped) + end + "rest", end, &used), c.text) << c.escaped;
        // The count includes the closing character but not the "rest" behind it, so a caller can
        // go on reading from there.
        EXPECT_EQ(used, std::string(c.escaped).size() + 1) << c.escaped;
    }
}

TEST(WineEscape, EmbeddedNulAndControlCharacters)
{
    // The length is given because the text holds a NUL, at which a plain C string would end.
    EXPECT_EQ(wineEscape(std::string("a\0b", 3), "\"\""), "a\\0b");
    EXPECT_EQ(wineEscape(std::string("a\0"
                                     "1",
                                     3),
                         "\"\""),
              "a\\0001");
    EXPECT_EQ(unescaped("a\\0001\"", '"'), std::string("a\0"
                                                       "1",
                                                       3));
}

TEST(WineEscape, ReadsWhatWineAcceptsBeyondWhatItWrites)
{
    EXPECT_EQ(unescaped("R\xc3\xbcgen\"", '"'), "Rügen"); // raw UTF-8
    EXPECT_EQ(unescaped("\\q\\'\"", '"'), "q'");          // unknown escapes: the character itself
    // The digits 41a1 make U+41A1, three bytes in UTF-8; the 2 is left over as a letter.
    EXPECT_EQ(unescaped("\\x41a12\"", '"'), "\xe4\x86\xa1"
                                            "2");      // at most four hex digits
    EXPECT_EQ(unescaped("\\xg\"", '"'), "xg");         // \x without digits
    EXPECT_EQ(unescaped("\\101\\1012\"", '"'), "AA2"); // at most three octal digits
    EXPECT_EQ(unescaped("a]b\"", '"'), "a]b");
    EXPECT_EQ(unescaped("\xe9t\xe9\"", '"'), "\xc3\xa9t\xc3\xa9"); // a stray byte is its Latin-1 letter
}

TEST(WineEscape, MissingEndGivesNothing)
{
    std::string out;
    EXPECT_FALSE(wineUnescape("no end", '"', out));
    // An escaped quote is content, so this text has no end either.
    EXPECT_FALSE(wineUnescape("escaped end \\\"", '"', out));
    EXPECT_FALSE(wineUnescape("trailing backslash \\", '"', out));
    EXPECT_FALSE(wineUnescape("", ']', out));
}

TEST(Utf16, Lossless)
{
    const std::u16string lone = {u'a', 0xD800, u'b', 0xDC00};
    // Lone surrogates are no valid UTF-16, yet they must survive the way to UTF-8 and back.
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(lone)), lone);
    // Bytes that do not decode become one unit each with the same value, instead of an error or a
    // replacement character.
    EXPECT_EQ(utf8ToUtf16("\xff"), std::u16string(1, 0xFF));
    EXPECT_EQ(utf8ToUtf16("\xe2\x82"), (std::u16string{0xE2, 0x82})); // cut short
    EXPECT_EQ(utf8ToUtf16("\xc0\xaf"), (std::u16string{0xC0, 0xAF})); // overlong
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16("Ключ 😀")), "Ключ 😀");
}
