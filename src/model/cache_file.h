#pragma once
#include "model/records.h"
#include "model/resource_dll.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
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

// Links of faction entries (reputations, rep hacks) keep their target's key until every section
// is read: each field with its key.
struct PendingKeys {
    std::tuple<std::vector<std::pair<FactionRec**, uint32_t>>, std::vector<std::pair<BaseRec**, uint32_t>>> links;
};

// Fills a cleared store and replaces the library list from the file's bytes, registering every
// record in the maps the grammars fill. Faction reputations and rep hacks are resolved later by
// resolveKeys, after the derived values are computed. Never reads outside bytes and never
// allocates for a count the bytes left cannot hold.
ReadResult read(std::string_view bytes, CGameData& store, std::vector<ResourceDll>& dlls, PendingKeys& pending);

// Points the pending faction entries at their targets and empties the by-key maps; false when
// some key names no record (the entries are then null).
bool resolveKeys(CGameData& store, const PendingKeys& pending);

} // namespace cache
