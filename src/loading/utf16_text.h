#pragma once
#include "model/byte_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-16LE text held as bytes, usually in place inside a resource library: no alignment is
// assumed and every unit is read through ByteReader. An odd last byte is not part of the text.
class Utf16Text {
public:
    Utf16Text() = default;
    explicit Utf16Text(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size() / 2; }
    bool empty() const { return size() == 0; }

    // The unit at index, or 0 past the end, so that scanners can treat the end like a terminator.
    char16_t at(std::size_t index) const
    {
        uint16_t unit = 0;
        ByteReader(bytes_).peekAt(uint64_t(index) * 2, unit);
        return static_cast<char16_t>(unit);
    }

    // The units up to the first 0 unit, at most limit of them.
    std::u16string copy(std::size_t limit = SIZE_MAX) const;

private:
    std::string_view bytes_;
};

inline bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-8 for UTF-16 text; a surrogate without its partner becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
