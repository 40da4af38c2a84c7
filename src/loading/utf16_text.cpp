/*
 * Copies UTF-16 units out of raw bytes and turns UTF-16 into UTF-8, joining surrogate pairs on the
 * way.
 */
#include "loading/utf16_text.h"

#include "platform/utf16.h"

std::u16string Utf16Text::copy(std::size_t limit) const
{
    std::u16string out;
    const std::size_t n = limit < size() ? limit : size();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t unit = at(i);
        if (unit == 0)
            break;
        out += unit;
    }
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. It uses up two
            // units, hence the extra step of i.
            platform::appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            platform::appendUtf8(out, 0xFFFD);
        } else {
            platform::appendUtf8(out, unit);
        }
    }
    return out;
}
