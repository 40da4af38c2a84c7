/*
 * Checks the text form of a key file on plain strings, with no file, registry or window involved.
 * Formatting turns an account name and a signature into fixed lines, and parsing takes any text
 * apart into name and value pairs by character position. The last test feeds the one into the
 * other, so a change to just one side shows there.
 */
#include "identity/key_file.h"

#include <gtest/gtest.h>

using namespace korvane;

using Pair = std::pair<std::string, std::string>;

TEST(KeyFile, FormatIsFiveCrLfLinesWithValuesUnescaped)
{
    EXPECT_EQ(formatKeyFile("A\\b\"c", ""),
              "REGEDIT4\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n"
              "\"MPAccountName\"=\"A\\b\"c\"\r\n"
              "\"MPAccountNameSig\"=\"\"\r\n");
}

TEST(KeyFile, NameGetsFallbackAndRegExtension)
{
    const struct {
        const char* typed;
        const char* fallback;
        const char* name;
    } cases[] = {
        {"", "UserKey.reg", "UserKey.reg"},
        {"", "NewUserKey.reg", "NewUserKey.reg"},
        {"main", "UserKey.reg", "main.reg"},
        {"main.reg", "UserKey.reg", "main.reg"},
        {"Main.REG", "UserKey.reg", "Main.REG"},
        {"notes.txt", "UserKey.reg", "notes.txt.reg"},
        {"reg", "UserKey.reg", "reg.reg"},
        {"a.reg.bak", "UserKey.reg", "a.reg.bak.reg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyFileName(c.typed, c.fallback), c.name) << c.typed;
}

TEST(KeyFile, ValueLineIsTakenApartByPosition)
{
    // The rows fit one walk: skip a character, take the name up to the next quote, skip three
    // characters, take the value up to the next quote or the end. In the spaced row the three
    // skipped are the quote, the blank and the equals sign, which leaves the blank before the
    // opening quote as the value.
    const struct {
        const char* line;
        Pair pair;
    } cases[] = {
        {"\"MPAccountName\"=\"abc-123\"", {"MPAccountName", "abc-123"}},
        {"\"MPAccountNameSig\"=\"\"", {"MPAccountNameSig", ""}},
        {"\"Other Value\"=\"with = sign\"", {"Other Value", "with = sign"}},
        {"\"Name\"=\"tail\" ignored", {"Name", "tail"}},
        {"\"Name\" = \"spaced\"", {"Name", " "}}, // by position, not by syntax
        {"\"Name\"=\"no closing quote", {"Name", "no closing quote"}},
        {"=", {"", ""}}, // too short for every skip
        {"\"=", {"=", ""}},
        {"\"a\"=", {"a", ""}},
        {"\"a\"=\"", {"a", ""}},
        {"x=y", {"=y", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takeApartValueLine(c.line), c.pair) << c.line;
}

TEST(KeyFile, EveryLineWithEqualsGivesOnePairWhateverItsEnd)
{
    // The lines end in CRLF, a lone LF, a lone CR and, for the last, nothing. Extra is kept, so
    // names are not filtered.
    const std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\n"
                             "\"MPAccountName\"=\"one\"\r"
                             "; comment\r\n"
                             "\"Extra\"=\"two\"\n"
                             "\"MPAccountNameSig\"=\"three\"";
    EXPECT_EQ(keyFileValues(text),
              (std::vector<Pair>{{"MPAccountName", "one"}, {"Extra", "two"}, {"MPAccountNameSig", "three"}}));
    EXPECT_TRUE(keyFileValues("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\x]\r\nplain line\r\n").empty());
    EXPECT_TRUE(keyFileValues("").empty());
}

TEST(KeyFile, SavedFileReadsBackItsValues)
{
    EXPECT_EQ(keyFileValues(formatKeyFile("name-1", "sig-2")),
              (std::vector<Pair>{{"MPAccountName", "name-1"}, {"MPAccountNameSig", "sig-2"}}));
}
