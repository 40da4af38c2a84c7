#pragma once
#include "loading/file_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stamp kept beside a cache file: what the cache was made from (the install and every file the
// load read, with its size and modification time), the cache's own length and checksum, and what
// the cache cannot reproduce. A start checks it before trusting the cache; the cache's format
// stays as it is.

// One file a load read, or tried to read.
struct StampedFile {
    // Where the file was found on disk; for a file that was not there, the path looked for.
    std::string path;
    // The path as the load built it (a drive path, any case), found again on disk by the check
    // when the file was not there or a folder changed.
    std::string lookedFor;
    // Nothing when the file was not there.
    std::optional<FileState> state;
};

struct CacheStamp {
    enum Flags : uint32_t {
        // The load that wrote the cache failed: the next start reads the INI files again.
        LoadFailed = 1,
        // The load gave a nickname to a second record, which a start from the cache would not
        // give the same owner.
        NicknamesReplaced = 2,
    };
    std::string install;
    uint32_t flags = 0;
    uint64_t cacheLength = 0;
    uint64_t cacheChecksum = 0;
    std::vector<StampedFile> files;
    std::vector<StampedFolder> folders;
};

inline constexpr std::string_view kStampMagic = "ZedrinStamp";

std::string encodeStamp(const CacheStamp& stamp);
// Nothing when the bytes are not a whole stamp of this version.
std::optional<CacheStamp> decodeStamp(std::string_view bytes);

// The 64-bit XXH3 hash of bytes: the checksum a stamp keeps of its cache.
uint64_t checksum64(std::string_view bytes);

// How many of the stamp's files differ from what they were: a present file whose size or time
// changed or that is gone, an absent one that now exists, and, once a stamped folder changed, a
// file whose path the load would now find elsewhere. One stat per file and folder, no reading;
// the folders are listed only when one of them changed.
std::size_t changedFiles(const CacheStamp& stamp);

// The stamp's file beside a cache file.
std::string stampPathFor(const std::string& cachePath);
