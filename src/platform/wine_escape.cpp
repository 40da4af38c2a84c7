/*
 * Converts text between UTF-8 and the escaped form of Wine's registry files, and compares names
 * without regard to ASCII case. Both directions work on UTF-16 units, because an escape names one
 * unit and a character outside the basic plane takes two. The writer looks one unit ahead to
 * choose short or padded escapes, which keeps its output unambiguous for the reader's limits of
 * four hex and three octal digits.
 */
#include "platform/wine_escape.h"

#include "platform/utf16.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isOctalDigit(char16_t c) { return c >= '0' && c <= '7'; }

int hexValue(char c)
{
    // Needs a character that passed isHexDigit. Setting bit 0x20 folds capitals to small letters:
    // 'B' becomes 'b', which gives 1 + 10 = 11.
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The letter of a control character's C escape, or '.' when it has none.
constexpr char kControlEscapes[33] = ".......abtnvfr.............e....";

} // namespace

std::string wineEscape(std::string_view utf8, std::string_view specials)
{
    const std::u16string units = utf8ToUtf16(utf8);
    std::string out;
    out.reserve(units.size());
    char buffer[16];
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        // Zero after the last unit is no digit, so a final escape takes the short form.
        const char16_t next = i + 1 < units.size() ? units[i + 1] : 0;
        if (c > 127) {
            // Without padding the reader would take a following hex digit into the code: U+00E9
            // before 'a' becomes \x00e9a, before 'z' just \xe9z.
            std::snprintf(buffer, sizeof buffer, next < 128 && isHexDigit(next) ? "\\x%04x" : "\\x%x", unsigned(c));
            out += buffer;
        } else if (c < 32) {
            if (kControlEscapes[c] != '.') {
                out += '\\';
                out += kControlEscapes[c];
            } else {
                // The same holds for octal: code 1 before '7' is written \0017, since \17 would
                // read back as code 15.
                std::snprintf(buffer, sizeof buffer, isOctalDigit(next) ? "\\%03o" : "\\%o", unsigned(c));
                out += buffer;
            }
        } else {
            if (c == '\\' || specials.find(static_cast<char>(c)) != std::string_view::npos)
                out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::size_t> wineUnescape(std::string_view text, char end, std::string& utf8)
{
    // Units are collected first and converted together at the end, so the escapes \xd83d\xde00
    // join into one character.
    std::u16string units;
    std::size_t p = 0;
    while (p < text.size() && text[p] != end) {
        if (text[p] == '\\') {
            if (++p >= text.size())
                return std::nullopt;
            const char e = text[p];
            switch (e) {
            case 'a':
                units += u'\a';
                ++p;
                continue;
            case 'b':
                units += u'\b';
                ++p;
                continue;
            case 'e':
                units += char16_t(27);
                ++p;
                continue;
            case 'f':
                units += u'\f';
                ++p;
                continue;
            case 'n':
                units += u'\n';
                ++p;
                continue;
            case 'r':
                units += u'\r';
                ++p;
                continue;
            case 't':
                units += u'\t';
                ++p;
                continue;
            case 'v':
                units += u'\v';
                ++p;
                continue;
            case 'x': {
                ++p;
                // An \x without a hex digit stands for the letter x; the character after it is
                // read afresh by the loop.
                if (p >= text.size() || !isHexDigit(static_cast<unsigned char>(text[p]))) {
                    units += u'x';
                    continue;
                }
                char16_t code = 0;
                // Four digits at most, so the code fits 16 bits and a fifth hex digit is ordinary
                // text.
                for (int digits = 0; digits < 4 && p < text.size() && isHexDigit(static_cast<unsigned char>(text[p])); ++digits)
                    code = static_cast<char16_t>(code * 16 + hexValue(text[p++]));
                units += code;
                continue;
            }
            default:
                if (isOctalDigit(static_cast<unsigned char>(e))) {
                    char16_t code = 0;
                    for (int digits = 0; digits < 3 && p < text.size() && isOctalDigit(static_cast<unsigned char>(text[p])); ++digits)
                        code = static_cast<char16_t>(code * 8 + (text[p++] - '0'));
                    units += code;
                    continue;
                }
                // This leaves only the switch: the character is copied below without the loop's
                // test, which is how an escaped end character gets into the text.
                break; // any other character stands for itself
            }
        }
        const auto c = static_cast<unsigned char>(text[p]);
        if (c < 0x80) {
            units += static_cast<char16_t>(c);
            ++p;
            continue;
        }
        // A byte that starts no valid sequence has length 0; counting it as 1 keeps the loop
        // moving.
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(text, p), 1);
        units += utf8ToUtf16(text.substr(p, length)); // one character, maybe a surrogate pair
        p += length;
    }
    if (p >= text.size())
        return std::nullopt;
    // Assigned only on success, so the caller's string stays as it was when the end character is
    // missing.
    utf8 = utf16ToUtf8(units);
    return p + 1;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Bytes above 127 must match exactly; tolower is asked only about ASCII.
        if (x != y && !(x < 128 && y < 128 && std::tolower(x) == std::tolower(y)))
            return false;
    }
    return true;
}

} // namespace platform
