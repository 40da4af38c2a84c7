// What a start from the cache pays for its stamp, next to the cache read itself, on a cache that
// a load wrote (its stamp beside it): stamp-bench CACHE_FILE [benchmark options].
//   StampCheck   read and decode the stamp, the install's identity, one stat per file and folder
//   Checksum     the XXH3 checksum of the cache's bytes (in memory, as a start reads them)
//   CacheRead    the cache read itself: records, maps, derived values, key fix-up
#include "loading/cache_stamp.h"
#include "loading/derive_values.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"
#include "model/cache_file.h"
#include "model/game_data.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

std::string cachePath;

// The whole file, or nothing.
std::string bytesOf(const std::string& path)
{
    std::string bytes;
    if (!readWholeFile(path, bytes))
        bytes.clear();
    return bytes;
}

void StampCheck(benchmark::State& state)
{
    for (auto _ : state) {
        const auto stamp = decodeStamp(bytesOf(stampPathFor(cachePath)));
        if (!stamp) {
            state.SkipWithError("no stamp beside the cache");
            return;
        }
        benchmark::DoNotOptimize(installIdentity(stamp->install));
        benchmark::DoNotOptimize(changedFiles(*stamp));
        state.counters["files"] = static_cast<double>(stamp->files.size());
        state.counters["folders"] = static_cast<double>(stamp->folders.size());
    }
}

void Checksum(benchmark::State& state)
{
    const std::string bytes = bytesOf(cachePath);
    for (auto _ : state)
        benchmark::DoNotOptimize(checksum64(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void CacheRead(benchmark::State& state)
{
    const std::string bytes = bytesOf(cachePath);
    CGameData store;
    for (auto _ : state) {
        store.clear();
        std::vector<ResourceDll> dlls;
        if (cache::read(bytes, store, dlls) != cache::ReadResult::Ok) {
            state.SkipWithError("the cache cannot be read");
            return;
        }
        deriveValues(store);
        cache::resolveKeys(store);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: stamp-bench CACHE_FILE [benchmark options]\n");
        return 2;
    }
    cachePath = argv[1];
    benchmark::RegisterBenchmark("StampCheck", StampCheck)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Checksum", Checksum)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CacheRead", CacheRead)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
