#include "loading/cache_stamp.h"
#include "platform/file_io.h"
#include "platform/utf8_path.h"

#include "loading/install_paths.h"
#include "model/byte_reader.h"

#include <bit>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

constexpr uint16_t kStampVersion = 1;
// A file entry without its path: presence, size, time and the path's length.
constexpr std::size_t kFileEntrySize = 1 + 8 + 8 + 4;

class Writer {
public:
    std::string out;
    template <class T> void number(T v)
    {
        static_assert(std::endian::native == std::endian::little);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void text(std::string_view s)
    {
        number(static_cast<uint32_t>(s.size()));
        out.append(s);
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

} // namespace

std::optional<FileState> statFile(const std::string& path)
{
    // Windows' times to 100 ns: the C runtime's stat gives whole seconds, which misses an edit of
    // the same length within the second of the cache's write.
    const auto found = platform::fileSizeAndTime(platform::pathFromUtf8(path));
    if (!found)
        return std::nullopt;
    return FileState{found->size, found->modified};
}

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
        w.number(static_cast<uint8_t>(file.state ? 1 : 0));
        w.number(file.state ? file.state->size : 0);
        w.number(file.state ? file.state->mtime : 0);
        w.text(file.path);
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
        !in.u64(stamp.cacheChecksum) || !readText(in, stamp.install) || !in.u32(count) ||
        count > in.left() / kFileEntrySize)
        return std::nullopt;
    stamp.files.resize(count);
    for (StampedFile& file : stamp.files) {
        uint8_t present = 0;
        FileState state;
        uint64_t mtime = 0;
        if (!in.u8(present) || present > 1 || !in.u64(state.size) || !in.u64(mtime) || !readText(in, file.path))
            return std::nullopt;
        state.mtime = static_cast<int64_t>(mtime);
        if (present)
            file.state = state;
    }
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
    std::size_t changed = 0;
    for (const StampedFile& file : stamp.files) {
        if (file.state)
            changed += statFile(file.path) != file.state;
        else
            changed += resolvePath(file.path).has_value();
    }
    return changed;
}

std::string stampPathFor(const std::string& cachePath)
{
    return cachePath + ".stamp";
}
