#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 and UTF-16 both ways without loss: a lone surrogate travels as its three-byte form, and
// a byte that starts no valid sequence stands for the character of the same number (Latin-1).
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// The length of the valid UTF-8 sequence at text[at], or 0 when none starts there.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// Decodes the valid UTF-8 sequence at text[at] into code and gives its length; 0 when none
// starts there.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& code);

// Appends the UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t code);

} // namespace platform
