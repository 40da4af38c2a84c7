#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text as Wine writes it into its registry files: a backslash before a backslash and before
// either special character; \a \b \t \n \v \f \r \e and octal escapes for control characters;
// \x and the UTF-16 code in hex for everything above 127, padded to four digits when a hex
// digit follows. Key names use the specials "[]", value names and string values "\"\"".
std::string wineEscape(std::string_view utf8, std::string_view specials);

// Reads escaped text up to its unescaped end character, as Wine reads it (raw bytes above 127
// are UTF-8; an unknown escape stands for the character after the backslash). Gives the number
// of bytes used, the end character included; nothing when the end character is missing.
std::optional<std::size_t> wineUnescape(std::string_view text, char end, std::string& utf8);

// Key and value names as Wine compares them: ASCII letters ignoring case, other bytes exactly.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace platform
