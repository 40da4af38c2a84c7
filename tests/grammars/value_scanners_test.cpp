#include "grammars/value_scanners.h"
#include "model/game_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ParseFloat, ReadsTheGamesNumbers)
{
    struct Case {
        const char* text;
        float value;
        std::size_t used;
    } cases[] = {
        {".5", 0.5f, 2},
        {"-1.25", -1.25f, 5},
        {"3", 3.0f, 1},
        {"2.", 2.0f, 2},
        {"1.2.3", 1.23f, 5},
        {"0.516 ; note", 0.516f, 5},
        {"20e6", 20e6f, 4},
        {"1.5e3,", 1500.0f, 5},
        {"2.5E-2", 0.025f, 6},
        {"7e", 7.0f, 1},                    // no digits after the e: not an exponent
        {"-0.000000015", -0.00000001f, 12}, // digits past the eighth are dropped
        {"4294967296", 4294967296.0f, 10},
    };
    for (const Case& c : cases) {
        float out = -99;
        const char* end = parseFloat(c.text, out);
        EXPECT_FLOAT_EQ(out, c.value) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.used) << c.text;
    }
}

TEST(ParseFloat, ExponentsOutOfRangeGiveZeroOrInfinityNeverNaN)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"0e400", 0.0f},
        {"0.000e99999", 0.0f},
        {"-0e400", 0.0f},
        {".0e-400", 0.0f},
        {"1e39", inf},
        {"-5e400", -inf},
        {"2.5e308", inf},
        {"1e-400", 0.0f},
        {"3e38", 3e38f},
        {"1e-45", 1e-45f},
    };
    for (const Case& c : cases) {
        float out = -99;
        parseFloat(c.text, out);
        EXPECT_FALSE(std::isnan(out)) << c.text;
        EXPECT_FLOAT_EQ(out, c.value) << c.text;
    }
}

TEST(ValueScanners, IntegersReadOnlyTheirDigits)
{
    uint32_t u = 0;
    EXPECT_STREQ(parseUInt("123abc", u), "abc");
    EXPECT_EQ(u, 123u);
    getUIntValue("ids_name = 12abc", u);
    EXPECT_EQ(u, 12u);
    getUIntValue("hit_pts = 1500.75", u);
    EXPECT_EQ(u, 1500u);
    getUIntValue("x = -7", u); // the sign is skipped, not applied
    EXPECT_EQ(u, 7u);
    u = 42;
    getUIntValue("x = none", u);
    EXPECT_EQ(u, 42u);
    int32_t i = 0;
    getUIntValue("x = 3000000000", i);
    EXPECT_EQ(static_cast<uint32_t>(i), 3000000000u);
}

TEST(ValueScanners, FloatsStartAtTheFirstNumberByte)
{
    float f = 9;
    EXPECT_STREQ(getFloatValue("price = 12.5, 3", f), ", 3");
    EXPECT_FLOAT_EQ(f, 12.5f);
    getFloatValue("x = -.25", f);
    EXPECT_FLOAT_EQ(f, -0.25f);
    f = 9;
    getFloatValue("x = abc", f);
    EXPECT_FLOAT_EQ(f, 9.0f);
}

TEST(ValueScanners, WordsAreLowercasedAndEndAtSeparators)
{
    std::string w;
    struct Case {
        const char* token;
        const char* word;
        const char* rest;
    } cases[] = {
        {"nickname = MX_Sparrow", "mx_sparrow", ""},
        {"hp_type = hp_gun_special_1, HpWeapon01", "hp_gun_special_1", ", HpWeapon01"},
        {"x =\tTab;c", "tab", ";c"},
        {"x = a b", "a", " b"},
        {"x =", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(getWordValue(c.token, w), c.rest) << c.token;
        EXPECT_EQ(w, c.word) << c.token;
    }
    CGameData store;
    const char* pooled = nullptr;
    getPooledWordValue("nickname = Li01_Base", store, pooled);
    EXPECT_STREQ(pooled, "li01_base");
}

TEST(ValueScanners, LinesAreTrimmedLowercasedOrAbsent)
{
    std::string v = "old";
    const std::string t1 = "data path = ..\\DATA \t";
    EXPECT_TRUE(getLineValue(t1.c_str(), t1.size(), v));
    EXPECT_EQ(v, "..\\data");
    const std::string t2 = "equipment =   ";
    v = "old";
    EXPECT_FALSE(getLineValue(t2.c_str(), t2.size(), v));
    EXPECT_EQ(v, "old");
    CGameData store;
    const char* pooled = nullptr;
    const std::string t3 = "file = Systems\\MX01\\MX01.ini";
    EXPECT_TRUE(getPooledLineValue(t3.c_str(), t3.size(), store, pooled));
    EXPECT_STREQ(pooled, "systems\\mx01\\mx01.ini");
}

} // namespace
