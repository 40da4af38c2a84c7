/*
 * Pins the conversion between UTF-8 and Windows ANSI code pages, and the choice of a page from a
 * POSIX locale name. Locale names go straight to the lookup first; then the locale variables are
 * set to see which one is consulted. The rest compares exact bytes both ways and feeds in text
 * that must throw.
 */
#include "platform/code_page.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

TEST(CodePage, OfLocaleAsWineMapsIt)
{
    // The modifier after @ can change the page a language gets: sr_RS gives 1251, but with @latin
    // 1250. Names that carry no language, such as C, POSIX and the empty string, fall back to
    // 1252.
    const struct {
        const char* locale;
        int codePage;
    } cases[] = {
        {"ru_RU.UTF-8", 1251},
        {"ru_RU", 1251},
        {"uk_UA.UTF-8", 1251},
        {"de_DE.UTF-8", 1252},
        {"en_US", 1252},
        {"C", 1252},
        {"POSIX", 1252},
        {"C.UTF-8", 1252},
        {"", 1252},
        {"pl_PL.UTF-8", 1250},
        {"sr_RS.UTF-8@latin", 1250},
        {"sr_RS.UTF-8", 1251},
        {"el_GR.UTF-8", 1253},
        {"tr_TR.UTF-8", 1254},
        {"he_IL.UTF-8", 1255},
        {"ar_EG.UTF-8", 1256},
        {"lt_LT.UTF-8", 1257},
        {"vi_VN", 1258},
        {"th_TH.UTF-8", 874},
        {"ja_JP.UTF-8", 932},
        {"zh_CN.UTF-8", 936},
        {"zh_TW.UTF-8", 950},
        {"ko_KR.UTF-8", 949},
        {"uz_UZ.UTF-8@cyrillic", 1251},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ansiCodePageOfLocale(c.locale), c.codePage) << c.locale;
}

#ifndef _WIN32
TEST(CodePage, SystemPageFollowsLcAllThenLcCtypeThenLang)
{
    // Empty variables count as unset, so LANG decides first. The later settings are added while
    // the earlier ones still hold, which proves the ranking.
    const ScopedEnv all("LC_ALL", ""), ctype("LC_CTYPE", "");
    const ScopedEnv lang("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(systemAnsiCodePage(), 1251);
    const ScopedEnv greek("LC_CTYPE", "el_GR.UTF-8");
    EXPECT_EQ(systemAnsiCodePage(), 1253);
    const ScopedEnv japanese("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(systemAnsiCodePage(), 932);
}
#endif

TEST(CodePage, ConvertsBothWaysExactly)
{
    EXPECT_EQ(utf8ToCodePage("Пр ok", 1251), "\xCF\xF0 ok");
    EXPECT_EQ(codePageToUtf8("\xCF\xF0 ok", 1251), "Пр ok");
    EXPECT_EQ(utf8ToCodePage("Rügen", 1252), "R\xFCgen");
    EXPECT_EQ(utf8ToCodePage("日本", 932), "\x93\xFA\x96\x7B");
    EXPECT_EQ(codePageToUtf8("\x93\xFA\x96\x7B", 932), "日本");
    EXPECT_EQ(utf8ToCodePage("Пр", 65001), "Пр");
    // The single two-byte letter sits behind 100000 plain ones, so a long text must come out
    // whole: 100002 bytes in, 100001 out.
    const std::string big(100000, 'x');
    EXPECT_EQ(utf8ToCodePage(big + "Ж", 1251), big + "\xC6");
    EXPECT_EQ(utf8ToCodePage("", 1251), "");
}

TEST(CodePage, RefusesWhatItCannotHoldRatherThanWriteAQuestionMark)
{
    EXPECT_THROW(utf8ToCodePage("Пр", 1252), CodePageError);
    // 1251 has the euro sign but neither ü nor 日; one letter that fits does not save the text.
    EXPECT_THROW(utf8ToCodePage("ü€日", 1251), CodePageError);
    EXPECT_THROW(utf8ToCodePage("\xFF", 1251), CodePageError) << "not UTF-8";
#ifdef _WIN32
    // Windows' own table gives the byte 1251 leaves free its control character, both ways.
    EXPECT_EQ(codePageToUtf8("\x98", 1251), "\xC2\x98");
#else
    EXPECT_THROW(codePageToUtf8("\x98", 1251), CodePageError) << "no character in 1251";
#endif
    EXPECT_THROW(codePageToUtf8("\x93", 932), CodePageError) << "a lead byte cut short";
}
