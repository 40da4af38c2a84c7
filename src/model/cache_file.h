#pragma once
#include "model/resource_dll.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CGameData;

// The cache file: the whole store and the resource library list in one binary file, so that the
// next start needs no INI parsing.
namespace cache {

inline constexpr uint16_t kVersion = 258;

// The file's bytes for the store and the library list.
std::string write(const CGameData& store, const std::vector<ResourceDll>& dlls);

enum class ReadResult { Ok,
                        OtherVersion,
                        Error };

// Fills a cleared store and replaces the library list from the file's bytes, registering every
// record in the maps the grammars fill. The links of faction reputations and rep hacks hold their
// target's key, not a record, until resolveKeys (run after the derived values are computed): the
// store goes through resolveKeys, or is cleared, before anything follows them. Never reads outside
// bytes and never allocates for a count the bytes left cannot hold.
ReadResult read(std::string_view bytes, CGameData& store, std::vector<ResourceDll>& dlls);

// Points the faction entries' links from their keys at their targets and empties the by-key maps;
// false when some key names no record (the entries are then null).
bool resolveKeys(CGameData& store);

} // namespace cache
