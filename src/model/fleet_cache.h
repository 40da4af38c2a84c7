#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CGameData;

// The file beside the cache that holds what the cache file's format has no place for: the
// loadouts, the NPC ships, the ship packages' addon lines and the power plants' own names. It is
// bound to one cache file by that file's checksum, so a cache and a fleet file of two different
// writes never meet.
namespace fleet_cache {

inline constexpr std::string_view kMagic = "ZedrinFleet";
inline constexpr uint16_t kVersion = 1;

std::string write(const CGameData& store, uint64_t cacheChecksum);

// The records of a fleet file.
struct Counts {
    uint32_t loadouts;
    uint32_t npcShips;
};

// Fills the fleet of a store that the cache's read filled, finding items, ships, factions and
// loadouts by nickname; false when the bytes are not a whole file of this version for the cache of
// that checksum, or do not fit the store's power plants and packages. Never reads outside bytes.
bool read(std::string_view bytes, CGameData& store, uint64_t cacheChecksum);

// Walks the bytes as read does, with all its checks, and makes nothing: when it gives the counts,
// read of the same bytes into the same store (as the cache's read left it) cannot fail. Nothing
// when read would return false.
std::optional<Counts> check(std::string_view bytes, const CGameData& store, uint64_t cacheChecksum);

// The fleet file beside a cache file.
std::string pathFor(const std::string& cachePath);

} // namespace fleet_cache
