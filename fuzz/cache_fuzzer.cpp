// The cache reader over arbitrary bytes, then the key fix-up and a write of what was read; and
// the reader of the cache's stamp over the same bytes (the seeds hold a stamp too); the fleet
// file's check and reader over them after the cache's, as a start and its first list read it.
#include "loading/cache_stamp.h"
#include "model/cache_file.h"
#include "model/fleet_cache.h"
#include "model/game_data.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CGameData store; // one store for the run, cleared before each input as a load does
    store.clear();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<ResourceDll> dlls;
    if (cache::read(input, store, dlls) == cache::ReadResult::Ok) {
        cache::resolveKeys(store);
        cache::write(store, dlls);
    }
    // A fleet file names its cache's checksum after its magic and version; it is read into the
    // store as the cache's read left it, whole or not.
    uint64_t checksum = 0;
    if (input.size() >= fleet_cache::kMagic.size() + 10)
        std::memcpy(&checksum, input.data() + fleet_cache::kMagic.size() + 2, sizeof checksum);
    // What a start checks is what the later read needs: the two never disagree.
    const auto counts = fleet_cache::check(input, store, checksum);
    const bool read = fleet_cache::read(input, store, checksum);
    if (counts.has_value() != read ||
        (read && (counts->loadouts != store.loadouts.count() || counts->npcShips != store.npcShips.count())))
        __builtin_trap();
    if (read)
        fleet_cache::write(store, checksum);
    if (const auto stamp = decodeStamp(input))
        encodeStamp(*stamp);
    return 0;
}
