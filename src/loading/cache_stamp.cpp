/*
 * Turns a cache's stamp into bytes and back, and counts the stamped files that no longer match the
 * disk. encodeStamp and decodeStamp walk the same fields in the same order, with no field names
 * between them, so a change to one needs the same change to the other. changedFiles then compares
 * a stamp with the disk, searching for a path only where a file was absent or a folder changed.
 */
#include "loading/cache_stamp.h"

#include "loading/install_paths.h"
#include "model/byte_reader.h"

#include <algorithm>
#include <bit>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

constexpr uint16_t kStampVersion = 2;
// A folder entry without its path: presence, size, time and the path's length.
constexpr std::size_t kFolderEntrySize = 1 + 8 + 8 + 4;
// A file entry without its paths: that, and the second path's length.
constexpr std::size_t kFileEntrySize = kFolderEntrySize + 4;

class Writer {
public:
    std::string out;
    template <class T> void number(T v)
    {
        // number copies a value's memory as it lies, which gives little-endian bytes only on such
        // a machine.
        static_assert(std::endian::native == std::endian::little);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void text(std::string_view s)
    {
        number(static_cast<uint32_t>(s.size()));
        out.append(s);
    }
    void state(const std::optional<FileState>& state)
    {
        // An absent state still writes its size and time, as zeros, so this part takes 17 bytes
        // either way.
        number(static_cast<uint8_t>(state ? 1 : 0));
        number(state ? state->size : 0);
        number(state ? state->mtime : 0);
    }
};

bool readText(ByteReader& in, std::string& out)
{
    uint32_t n = 0;
    std::string_view v;
    if (!in.u32(n) || !in.bytes(n, v))
        return false;
    out.assign(v);
    return true;
}

bool readState(ByteReader& in, std::optional<FileState>& out)
{
    uint8_t present = 0;
    FileState state;
    uint64_t mtime = 0;
    if (!in.u8(present) || present > 1 || !in.u64(state.size) || !in.u64(mtime))
        return false;
    state.mtime = static_cast<int64_t>(mtime);
    // With present 0, out keeps what it had; decodeStamp passes fresh entries, which hold nothing.
    if (present)
        out = state;
    return true;
}

// A count of entries, each at least entrySize bytes, that the bytes left can hold.
bool readCount(ByteReader& in, std::size_t entrySize, uint32_t& count)
{
    // Checked before the caller resizes its vector: with 100 bytes left and 25-byte file entries,
    // a count above 4 is refused, so a damaged count cannot ask for memory out of proportion to
    // the input.
    return in.u32(count) && count <= in.left() / entrySize;
}

} // namespace

std::string encodeStamp(const CacheStamp& stamp)
{
    Writer w;
    w.out.append(kStampMagic);
    w.number(kStampVersion);
    w.number(stamp.flags);
    w.number(stamp.cacheLength);
    w.number(stamp.cacheChecksum);
    w.text(stamp.install);
    w.number(static_cast<uint32_t>(stamp.files.size()));
    for (const StampedFile& file : stamp.files) {
        w.state(file.state);
        w.text(file.path);
        w.text(file.lookedFor);
    }
    w.number(static_cast<uint32_t>(stamp.folders.size()));
    for (const StampedFolder& folder : stamp.folders) {
        w.state(folder.state);
        w.text(folder.path);
    }
    return w.out;
}

std::optional<CacheStamp> decodeStamp(std::string_view bytes)
{
    ByteReader in(bytes);
    std::string_view magic;
    uint16_t version = 0;
    CacheStamp stamp;
    uint32_t count = 0;
    if (!in.bytes(kStampMagic.size(), magic) || magic != kStampMagic || !in.u16(version) ||
        version != kStampVersion || !in.u32(stamp.flags) || !in.u64(stamp.cacheLength) ||
        !in.u64(stamp.cacheChecksum) || !readText(in, stamp.install) || !readCount(in, kFileEntrySize, count))
        return std::nullopt;
    stamp.files.resize(count);
    for (StampedFile& file : stamp.files) {
        if (!readState(in, file.state) || !readText(in, file.path) || !readText(in, file.lookedFor))
            return std::nullopt;
    }
    if (!readCount(in, kFolderEntrySize, count))
        return std::nullopt;
    stamp.folders.resize(count);
    for (StampedFolder& folder : stamp.folders) {
        if (!readState(in, folder.state) || !readText(in, folder.path))
            return std::nullopt;
    }
    // Left-over bytes refuse the stamp just as missing ones do.
    if (in.left() != 0)
        return std::nullopt;
    return stamp;
}

uint64_t checksum64(std::string_view bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}

std::size_t changedFiles(const CacheStamp& stamp)
{
    // A folder saved without a state counts as changed on each check, as there is nothing to
    // compare it with.
    const bool lookAgain = std::any_of(stamp.folders.begin(), stamp.folders.end(), [](const StampedFolder& folder) {
        return !folder.state || statFolder(folder.path) != folder.state;
    });
    CPathResolver paths;
    paths.remember(true);
    std::size_t changed = 0;
    for (const StampedFile& file : stamp.files) {
        // For an absent file the bool adds 1 when the path now resolves and 0 when it does not.
        if (!file.state)
            changed += paths.resolve(file.lookedFor).has_value();
        else if (statFile(file.path) != file.state)
            ++changed;
        else if (lookAgain)
            changed += paths.resolve(file.lookedFor) != file.path;
    }
    return changed;
}

std::string stampPathFor(const std::string& cachePath)
{
    return cachePath + ".stamp";
}
