/*
 * Converts between UTF-8 and UTF-16 one code point at a time. decodeUtf8 checks and reads a single
 * sequence, and utf8ToUtf16 and utf8SequenceLength build on it; utf16ToUtf8 joins surrogate pairs
 * and writes through appendUtf8. Malformed input does not stop either conversion.
 */
#include "platform/utf16.h"

namespace platform {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

// Returns the sequence's length, or 0 when it is malformed or cut off. i must be inside text, and
// code means something only when the result is not 0.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& code)
{
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length;
    char32_t minimum;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, code = c & 0x1F, minimum = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, code = c & 0x0F, minimum = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, code = c & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(next))
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80, which decodes to 0 and is below the minimum 0x800.
    return code >= minimum && code <= 0x10FFFF ? length : 0;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    char32_t code;
    return decodeUtf8(text, at, code);
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code;
        std::size_t length = decodeUtf8(text, i, code);
        // A byte that starts no valid sequence is taken as the code point of the same number, so a
        // lone E9 becomes U+00E9 and decoding resumes at the next byte.
        if (length == 0) {
            code = static_cast<unsigned char>(text[i]);
            length = 1;
        }
        i += length;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 here: its upper bits 0x3D give D83D and its lower ten bits
            // 0x200 give DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A surrogate without its partner is not joined and goes to appendUtf8 as it is, giving
        // three bytes.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, code);
    }
    return out;
}

} // namespace platform
