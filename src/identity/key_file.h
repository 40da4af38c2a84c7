#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane {

// The game's identity: two string values of one key under HKEY_CURRENT_USER.
inline constexpr const char* kIdentityKey = "Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0";
inline constexpr const char* kAccountName = "MPAccountName";
inline constexpr const char* kAccountNameSig = "MPAccountNameSig";

// A key file: REGEDIT4, an empty line, the key line and the two values, each line ended by
// CR LF. Values go in as they are, without escaping.
std::string formatKeyFile(std::string_view accountName, std::string_view accountNameSig);

// The lines of a text; CR, LF and CR LF each end a line. A last line without an end counts.
std::vector<std::string_view> splitLines(std::string_view text);

// One name/value line taken apart by position: skip the first character, the name runs to the
// next quote, skip the name and the three characters after it, the value runs to the next
// quote. A missing quote lets the piece run to the end of the line; a line too short for the
// skips gives empty pieces.
std::pair<std::string, std::string> takeApartValueLine(std::string_view line);

// Every name/value pair of a key file in order: one per line that contains "=" anywhere.
std::vector<std::pair<std::string, std::string>> keyFileValues(std::string_view text);

// The file name for a key: fallback when the typed name is empty, ".reg" appended unless the
// name already ends in it in any case.
std::string keyFileName(std::string_view typed, std::string_view fallback);

} // namespace korvane
