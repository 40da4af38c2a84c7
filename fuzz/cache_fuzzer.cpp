// The cache reader over arbitrary bytes, then the key fix-up and a write of what was read; and
// the reader of the cache's stamp over the same bytes (the seeds hold a stamp too).
#include "loading/cache_stamp.h"
#include "model/cache_file.h"
#include "model/game_data.h"

#include <cstdint>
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
    if (const auto stamp = decodeStamp(input))
        encodeStamp(*stamp);
    return 0;
}
