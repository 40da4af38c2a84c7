#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One value of a key as `wine reg export` writes it: a string's text, or only the fact that it
// holds another type.
struct ExportedValue {
    bool isString = false;
    std::string text; // UTF-8
    bool operator==(const ExportedValue&) const = default;
};
using ExportedValues = std::vector<std::pair<std::string, ExportedValue>>; // name (UTF-8), in file order

// The values of the key at keyPath (below HKEY_CURRENT_USER, compared ignoring ASCII case) in a
// file that `wine reg export` wrote: UTF-16LE text with its byte order mark, a
// "Windows Registry Editor Version 5.00" line, then a section per key. Nothing when the file has
// no section for the key; throws RegistryError for bytes that are not such a file.
std::optional<ExportedValues> exportedKeyValues(std::string_view bytes, std::string_view keyPath);

} // namespace platform
