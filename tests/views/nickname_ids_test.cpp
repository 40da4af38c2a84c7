/*
 * Checks both directions between nicknames and the ids hashed from them. An InstallIndex of known
 * nicknames becomes a CNicknameIds lookup; unhashStream copies a text through that lookup and adds
 * the nickname in brackets after an id it knows. hashTable goes the other way and lists the ids of
 * given nicknames. The expected numbers are fixed, so a change to the hash would show here.
 */
#include "views/nickname_ids.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace {

// Two nicknames whose ids the game's own files give (2926089285 is 0xAE689445, 2963174661 is
// 0xB09E7505), one defined twice in other cases.
InstallIndex gates()
{
    InstallIndex index;
    index.nicknames = {{"St01_to_St02_hole", "object", "DATA/UNIVERSE/SYSTEMS/ST01/st01.ini", 10},
                       {"Li01_to_Iw03", "object", "DATA/UNIVERSE/SYSTEMS/LI01/li01.ini", 20},
                       {"LI01_TO_IW03", "object", "DATA/UNIVERSE/SYSTEMS/IW03/iw03.ini", 30}};
    return index;
}

// The EXPECT does not stop the test, so the output is still returned and compared when the stream
// reports failure.
std::string unhashed(const std::string& text, const CNicknameIds& ids)
{
    std::istringstream in(text);
    std::ostringstream out;
    EXPECT_TRUE(unhashStream(in, out, ids));
    return out.str();
}

TEST(NicknameIds, FindsEachIdOnceWhateverTheCase)
{
    const CNicknameIds ids(gates());
    ASSERT_NE(ids.find(2926089285u), nullptr);
    EXPECT_EQ(*ids.find(2926089285u), "St01_to_St02_hole");
    EXPECT_EQ(*ids.find(2963174661u), "Li01_to_Iw03") << "written first, not joined with itself";
    EXPECT_EQ(ids.find(1234567890u), nullptr);
}

TEST(Unhash, NamesWholeNumbersOfEightDigitsOrMoreAndLeavesEveryOtherByte)
{
    using namespace std::string_literals;
    const CNicknameIds ids(gates());
    // The s suffix keeps the bytes after the embedded \0, where a plain literal would end the
    // string. Digits inside a longer word or number are not an id: 12963174661 ends in the known
    // 2963174661 but stays as it is. Leading zeros do not change the value, so 0X00AE689445 is
    // named.
    const std::pair<std::string, std::string> cases[] = {
        {"get_base(0xAE689445) failed\r\n", "get_base(0xAE689445 [St01_to_St02_hole]) failed\r\n"},
        {"jump 2963174661 ok\n", "jump 2963174661 [Li01_to_Iw03] ok\n"},
        {"lower 0xb09e7505, padded 0X00AE689445\n",
         "lower 0xb09e7505 [Li01_to_Iw03], padded 0X00AE689445 [St01_to_St02_hole]\n"},
        {"unknown 1234567890 0x12345678\n", "unknown 1234567890 0x12345678\n"},
        {"too short 0x1234 1234567 0x\n", "too short 0x1234 1234567 0x\n"},
        {"in words x2963174661 2963174661_ 0xAE689445g 0x0xAE689445\n",
         "in words x2963174661 2963174661_ 0xAE689445g 0x0xAE689445\n"},
        {"past 32 bits 12963174661 0x1AE689445\n", "past 32 bits 12963174661 0x1AE689445\n"},
        {"bytes \xFF\xFE\0 2926089285\xE9\n"s, "bytes \xFF\xFE\0 2926089285 [St01_to_St02_hole]\xE9\n"s},
        {"no newline at the end 2963174661", "no newline at the end 2963174661 [Li01_to_Iw03]"},
        {"", ""},
    };
    for (const auto& [log, expected] : cases)
        EXPECT_EQ(unhashed(log, ids), expected) << log;
}

TEST(Unhash, ANumberAcrossTheReadBlocksIsStillOneNumber)
{
    const CNicknameIds ids(gates());
    // The reads take 64 KiB at a time: the number starts a few bytes before the first block ends.
    for (std::size_t before : {65536 - 5, 65536 - 1, 65536, 65536 * 2 - 10}) {
        // The ten digits are split five and five, then one and nine, then start a block exactly,
        // and last end exactly where the second block ends.
        const std::string padding(before, '.');
        EXPECT_EQ(unhashed(padding + "2926089285\n", ids), padding + "2926089285 [St01_to_St02_hole]\n") << before;
    }
}

TEST(Hash, GivesDecimalAndHexadecimal)
{
    // Case does not alter the id, but the table keeps each nickname as it was given.
    const std::vector<std::string> nicknames = {"St01_to_St02_hole", "LI01_TO_IW03"};
    const ListTable table = hashTable(nicknames);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Nickname", "Id", "Hex"}));
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{{"St01_to_St02_hole", "2926089285", "0xAE689445"},
                                                                 {"LI01_TO_IW03", "2963174661", "0xB09E7505"}}));
}

} // namespace
