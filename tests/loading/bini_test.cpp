/*
 * Builds binary INI files by hand and checks what the decompressor makes of them. The files take
 * shape in a byte builder: a 12-byte header (magic, version, offset of the string table), then
 * sections and entries, then the table of NUL-terminated strings that names point into. The decode
 * helper runs them through a fresh decompressor and hands back text, result and, through the sink,
 * messages. One hand-made example serves both as the accepted file and as the base that the error
 * cases damage in one place each.
 */
#include "bini_encoder.h"
#include "loading/bini_decompressor.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Little helpers to write binary INI files byte by byte.
struct Bytes {
    // The builder methods return the object itself, so a file can be written as one chain in the
    // order its bytes lie on disk.
    std::string b;
    Bytes& u8(uint8_t v)
    {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    // Little-endian, low byte first: u32(80) gives the bytes 80, 0, 0, 0. The wider writers split
    // into the narrower ones, so the order is fixed in this one place.
    Bytes& u16(uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
    // The view carries its own length, so a std::string with NULs inside goes in whole, while a
    // plain literal ends at its first NUL.
    Bytes& raw(std::string_view s)
    {
        b.append(s);
        return *this;
    }
};

// The documented example: [Example] alpha = 80, beta = gamma, delta.
std::string example()
{
    // The explicit length keeps the embedded NULs; without it the string would end after
    // "Example". The names start at offsets 0, 8, 14, 19 and 25, which the body below refers to,
    // so changing a name shifts those after it.
    const std::string table = std::string("Example\0alpha\0beta\0gamma\0delta\0", 31);
    Bytes body;
    // A section is a name offset and an entry count, 16 bits each. An entry is a 16-bit name
    // offset and an 8-bit value count, then for each value a type byte (1 integer, 2 float, 3
    // string offset) and 32 bits of data.
    body.u16(0).u16(3);               // [Example], three entries
    body.u16(8).u8(1).u8(1).u32(80);  // alpha = 80
    body.u16(14).u8(1).u8(3).u32(19); // beta = gamma
    body.u16(25).u8(0);               // delta
    Bytes file;
    // The table offset counts from the start of the file: 12 header bytes plus 23 body bytes give
    // 35 here.
    file.raw("BINI").u32(1).u32(static_cast<uint32_t>(12 + body.b.size())).raw(body.b).raw(table);
    return file.b;
}

// Returns whatever text was produced, even when the file was refused; callers that care about
// success must pass ok.
std::string decode(const std::string& in, RecordingSink* sink = nullptr, bool* ok = nullptr)
{
    std::string out;
    const bool result = CBiniDecompressor().Decompress(in, out, sink);
    if (ok)
        *ok = result;
    return out;
}

TEST(Bini, DecodesTheExample)
{
    const std::string file = example();
    EXPECT_TRUE(CBiniDecompressor::isBini(file));
    bool ok = false;
    EXPECT_EQ(decode(file, nullptr, &ok), "[Example]\nalpha = 80\nbeta = gamma\ndelta\n\n");
    EXPECT_TRUE(ok);
}

TEST(Bini, WritesFloatsWithSixDecimalsAndSeparatesValues)
{
    float f = 2.5f;
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    const std::string table = std::string("S\0k\0", 4);
    Bytes body;
    // One entry with three values. The -2 is stored as 0xFFFFFFFE and has to come out signed, and
    // the float travels as its raw bit pattern.
    body.u16(0).u16(1).u16(2).u8(3).u8(1).u32(1).u8(1).u32(static_cast<uint32_t>(-2)).u8(2).u32(bits);
    Bytes file;
    file.raw("BINI").u32(1).u32(static_cast<uint32_t>(12 + body.b.size())).raw(body.b).raw(table);
    EXPECT_EQ(decode(file.b), "[S]\nk = 1, -2, 2.500000\n\n");
}

// Wraps one float in a minimal file and strips the fixed text around the number. If the output
// lacks that frame, the whole text comes back, so a failing comparison shows what was really
// decoded.
std::string decodeFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Bytes body;
    body.u16(0).u16(1).u16(2).u8(1).u8(2).u32(bits);
    Bytes file;
    file.raw("BINI").u32(1).u32(static_cast<uint32_t>(12 + body.b.size())).raw(body.b).raw(std::string("S\0k\0", 4));
    const std::string text = decode(file.b);
    const std::string head = "[S]\nk = ";
    return text.starts_with(head) && text.ends_with("\n\n") ? text.substr(head.size(), text.size() - head.size() - 2)
                                                            : text;
}

TEST(Bini, FloatsReadAsPrintfWritesThem)
{
    using limits = std::numeric_limits<float>;
    // These values probe rounding at the sixth decimal, the sign of negative zero and the extremes
    // of the range.
    for (const float f : {0.1f, -0.0f, 1e-7f, 5e-7f, 4.9999997e-7f, 1.0000005f, 123456.789f, 16777217.0f, limits::max(),
                          -limits::max(), limits::denorm_min()}) {
        // The longest output is that of the negative maximum: a sign, 39 digits, a point and six
        // decimals make 47 characters, which fit with the NUL.
        char printed[64];
        std::snprintf(printed, sizeof printed, "%f", static_cast<double>(f));
        EXPECT_EQ(decodeFloat(f), printed);
    }
    // Infinities and NaNs are compared with fixed text because the C libraries do not agree on how
    // printf spells a NaN.
    EXPECT_EQ(decodeFloat(limits::infinity()), "inf");
    EXPECT_EQ(decodeFloat(-limits::infinity()), "-inf");
    EXPECT_EQ(decodeFloat(limits::quiet_NaN()), "nan");
    EXPECT_EQ(decodeFloat(-limits::quiet_NaN()), "-nan");
}

TEST(Bini, NoSectionsGivesNoText)
{
    Bytes file;
    file.raw("BINI").u32(1).u32(12);
    bool ok = false;
    EXPECT_EQ(decode(file.b, nullptr, &ok), "");
    EXPECT_TRUE(ok);
}

TEST(Bini, TellsTextFromBinary)
{
    EXPECT_FALSE(CBiniDecompressor::isBini("BINI")); // fewer than five bytes
    EXPECT_FALSE(CBiniDecompressor::isBini("[Ship]\nnickname = a"));
    EXPECT_FALSE(CBiniDecompressor::isBini(std::string("BINI\x02\0\0\0", 8)));
    // The full version here is 0x101. isBini accepts it, but Decompress compares more than the low
    // byte and refuses the same header, as the WrongVersion case shows.
    EXPECT_TRUE(CBiniDecompressor::isBini(std::string("BINI\x01\x01\0\0", 8))); // low byte only
}

struct ErrorCase {
    const char* name;
    std::string file;
    const char* message; // nullptr: refused without a message
};

// Each case damages the example in one spot, so the offsets used here depend on its exact layout:
// header at 0, section at 12, entries at 16, 24 and 32, table at 35.
std::vector<ErrorCase> errorCases()
{
    const std::string good = example();
    std::vector<ErrorCase> cases;
    cases.push_back({"WrongMagic", "BINX" + good.substr(4),
                     "BINI Error: this doesn't appear to be a FreeLancer compressed INI\n"});
    cases.push_back({"WrongVersion", std::string("BINI\x01\x01\0\0", 8) + good.substr(8),
                     "BINI Error: this doesn't appear to be a FreeLancer compressed INI (2)\n"});
    std::string unknownType = good;
    unknownType[12 + 4 + 3] = 7; // alpha's value type byte sits at offset 19
    cases.push_back({"UnknownType", unknownType, "BINI Unrecognized type 7 at 19\n"});
    Bytes farTable;
    // The whole file is 66 bytes long, so a table offset of 1000 lies far outside it.
    farTable.raw("BINI").u32(1).u32(1000).raw(good.substr(12));
    cases.push_back({"TableOffsetPastEnd", farTable.b, nullptr});
    std::string nameOutside = good;
    nameOutside[12] = 100; // section name offset beyond the table
    cases.push_back({"NameOutsideTable", nameOutside, nullptr});
    std::string stringOutside = good;
    // The offset becomes 0x7F000013, which is still positive as a signed number, so a check for
    // negative values alone would not catch it.
    stringOutside[31] = 0x7f; // high byte of beta's string offset (bytes 28 to 31)
    cases.push_back({"StringOutsideTable", stringOutside, nullptr});
    std::string entriesPastTable = good;
    entriesPastTable[14] = 9; // nine entries, only three written before the table
    cases.push_back({"RecordsPastTable", entriesPastTable, nullptr});
    Bytes unterminated;
    unterminated.raw("BINI").u32(1).u32(16).u16(0).u16(0).raw("Sec"); // no NUL after the name
    cases.push_back({"UnterminatedString", unterminated.b, nullptr});
    return cases;
}

TEST(Bini, RefusesBrokenFilesWithTheirMessages)
{
    for (const ErrorCase& c : errorCases()) {
        RecordingSink sink;
        // Starts as the opposite of what is expected, so the check passes only if the
        // decompressor's result was really stored.
        bool ok = true;
        decode(c.file, &sink, &ok);
        EXPECT_FALSE(ok) << c.name;
        if (c.message) {
            // An assertion, because the next lines index the first message; a failure here ends
            // the test and skips the remaining cases.
            ASSERT_EQ(sink.messages.size(), 1u) << c.name;
            EXPECT_EQ(sink.messages[0].text, c.message) << c.name;
            EXPECT_EQ(sink.messages[0].icon, MessageIcon::None) << c.name;
        } else {
            EXPECT_TRUE(sink.messages.empty()) << c.name;
        }
    }
}

TEST(Bini, EveryTruncationIsRefusedOrDecodedWithoutReadingPastTheEnd)
{
    const std::string file = encodeBini("[Ship]\nnickname = mx_sparrow\nhit_pts = 1200\nmass = 1.5\nlootable\n"
                                        "[Ship]\nnickname = mx_heron\n");
    // Tries every length from empty up to one byte short. Neither the result nor the text is
    // checked, since some cuts may still decode; what matters is that no read leaves the buffer.
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
        // A copy of exactly cut bytes: the sanitizer build catches any read beyond it.
        const std::string part = file.substr(0, cut);
        RecordingSink sink;
        std::string out;
        CBiniDecompressor().Decompress(part, out, &sink);
    }
    EXPECT_EQ(decode(file), "[Ship]\nnickname = mx_sparrow\nhit_pts = 1200\nmass = 1.500000\nlootable\n\n"
                            "[Ship]\nnickname = mx_heron\n\n");
}

} // namespace
