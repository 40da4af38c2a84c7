#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Unicode's simple case folding of one code point, one to one, as Qt's QString::toCaseFolded
// does it: "Ü" gives "ü", "Я" gives "я", "ẞ" gives "ß", and "ß" stays.
char32_t foldCase(char32_t code);

// The UTF-8 text with each character case-folded, for finding one text in another ignoring case;
// a byte that starts no valid UTF-8 sequence is kept as it is. Search and the list filter both
// compare through this.
std::string foldCase(std::string_view text);

// Where in text its folded form reaches folded bytes (a folded character may be longer or
// shorter than its original): the start in text of a match found at that offset of
// foldCase(text), or its end.
std::size_t unfoldedOffset(std::string_view text, std::size_t folded);

} // namespace platform
