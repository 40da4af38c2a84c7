#include "loading/tools.h"

#include "loading/cache_paths.h"
#include "loading/cache_stamp.h"
#include "loading/derive_fleet.h"
#include "loading/derive_values.h"
#include "loading/file_access.h"
#include "model/block_source.h"
#include "model/cache_file.h"
#include "model/cache_format.h"
#include "model/fleet_cache.h"
#include "model/game_data.h"
#include "platform/file_io.h"
#include "platform/utf8_path.h"
#include "shell/exceptions.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A temporary file of a cache write that nothing has written for this long was left by a write
// that will never finish, even when its writer's process id now names another process.
constexpr std::chrono::minutes kAbandonedAfter{10};

// Whether the file at path holds the start of a file of ours: the magic, or a piece of it left
// by a write that was cut short.
bool holdsStartOf(const std::string& path, std::string_view magic)
{
    std::FILE* f = platform::openFileUtf8(path, "rb");
    if (!f)
        return false;
    char head[32];
    const std::size_t n = std::fread(head, 1, std::min(magic.size(), sizeof head), f);
    std::fclose(f);
    return std::string_view(head, n) == magic.substr(0, n);
}

// Whether the file at path may be replaced: it is absent, or holds the start of a file of ours.
// Anything else is someone else's file, which a mistyped --cache must not destroy.
bool replaceable(const std::string& path, std::string_view magic)
{
    std::error_code ec;
    const auto status = fs::status(platform::pathFromUtf8(path), ec);
    if (status.type() == fs::file_type::not_found)
        return true;
    if (ec || status.type() != fs::file_type::regular)
        return false;
    return holdsStartOf(path, magic);
}

// Where a symbolic link at path points when that is nowhere; nothing for anything else.
std::optional<std::string> danglingLinkTarget(const std::string& path)
{
    const fs::path link = platform::pathFromUtf8(path);
    std::error_code ec;
    if (!fs::is_symlink(link, ec) || fs::exists(link, ec) || ec)
        return std::nullopt;
    const fs::path target = fs::read_symlink(link, ec);
    return ec ? std::nullopt : std::optional(platform::pathToUtf8(target));
}

std::string systemReason(int code)
{
    return std::system_category().message(code);
}

// The fleet file ends with the checksum of what comes before it: the cache's stamp does not
// cover it.
std::string withChecksum(std::string bytes)
{
    const uint64_t sum = checksum64(bytes);
    static_assert(std::endian::native == std::endian::little);
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    return bytes;
}

// Cuts the checksum off bytes; false when it is not theirs.
bool checksumHolds(std::string_view& bytes)
{
    uint64_t sum = 0;
    if (bytes.size() < sizeof sum)
        return false;
    std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
    bytes.remove_suffix(sizeof sum);
    return checksum64(bytes) == sum;
}

std::string errorCodeText(int code)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(code));
    return std::string("\nError code ") + buf + "\n" + systemReason(code);
}

} // namespace

void CTools::reportCacheOpenFailure(const std::string& path, int code, bool writing)
{
    // A cache that is not there yet is no error; a folder that is not there to write into is.
    if (!writing && code == ENOENT)
        return;
    showMessage("Cannot open file " + path + errorCodeText(code), MessageIcon::Stop);
}

bool CTools::makeCacheFolder()
{
    // The user's cache folder is ours to make; a folder named with --cache is the user's.
    std::string folder = userCacheFolder();
    if (folder.empty() || !cachePath.starts_with(folder))
        return true;
    folder.pop_back(); // its separator
    std::error_code ec;
    fs::create_directories(platform::pathFromUtf8(folder), ec);
    if (!ec)
        return true;
    showMessage("Cannot create folder " + folder + errorCodeText(ec.value()), MessageIcon::Stop);
    return false;
}

bool CTools::writeCacheFile(const std::string& path, std::string_view bytes)
{
    try {
        platform::writeFileAtomically(platform::pathFromUtf8(path), bytes);
        return true;
    } catch (const platform::FileWriteError& e) {
        const int code = e.code().value();
        if (e.notCreated())
            reportCacheOpenFailure(path, code, true);
        else
            showMessage("Error writing data file\n" + path + (code ? "\n" + systemReason(code) : std::string()),
                        MessageIcon::Stop);
        return false;
    }
}

bool CTools::writeCache()
{
    postStatus("Saving data to " + cachePath + ", please wait...");
    if (!makeCacheFolder())
        return false;
    const std::string stampPath = stampPathFor(cachePath);
    const std::string fleetPath = fleet_cache::pathFor(cachePath);
    const std::pair<std::string, std::string_view> files[] = {
        {cachePath, cache::kMagic}, {stampPath, kStampMagic}, {fleetPath, fleet_cache::kMagic}};
    for (const auto& [path, magic] : files) {
        // Replacing the link would undo the user's choice of place; writing where it points
        // would make folders the user may have meant to mount.
        if (const auto target = danglingLinkTarget(path)) {
            showMessage("The cache was not written: " + path + " is a symbolic link to " + *target +
                        ", which does not exist.");
            return false;
        }
        if (!replaceable(path, magic)) {
            showMessage("The cache was not written: " + path + " is not a file of Zedrin's cache, so it is left as it is.");
            return false;
        }
    }
    for (const auto& file : files) {
        const std::string_view magic = file.second;
        platform::removeAbandonedTemporaries(platform::pathFromUtf8(file.first), kAbandonedAfter,
                                             [magic](const fs::path& temp) { return holdsStartOf(platform::pathToUtf8(temp), magic); });
    }
    const std::string bytes = cache::write(store_, resourceDlls);
    stamp_.cacheLength = bytes.size();
    stamp_.cacheChecksum = checksum64(bytes);
    if (!writeCacheFile(cachePath, bytes) || !writeCacheFile(fleetPath, withChecksum(fleet_cache::write(store_, stamp_.cacheChecksum))))
        return false;
    if (writeCacheFile(stampPath, encodeStamp(stamp_)))
        return true;
    // A cache without its stamp would be trusted as one from before stamps. (Should this go wrong
    // too, an old stamp left behind does not match the new cache's checksum.)
    std::error_code ec;
    fs::remove(platform::pathFromUtf8(cachePath), ec);
    return false;
}

std::optional<CacheStamp> CTools::readStamp(bool& unreadable)
{
    unreadable = false;
    const std::string path = stampPathFor(cachePath);
    errno = 0;
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        // No stamp: a cache from before stamps, read as it always was.
        unreadable = errno != ENOENT;
        return std::nullopt;
    }
    // A stamp cut short by another program never decodes.
    auto stamp = decodeStamp(bytes);
    unreadable = !stamp;
    return stamp;
}

std::optional<std::string> CTools::stampMismatch(const CacheStamp& stamp)
{
    if (stamp.install != installIdentity(installDir))
        return "The cache was written for another install (" + stamp.install + "); reading the INI files.";
    if (stamp.flags & CacheStamp::LoadFailed)
        return std::string("The last load from the INI files failed; reading them again.");
    if (stamp.flags & CacheStamp::NicknamesReplaced)
        return std::string("Some nicknames are defined twice, which the cache cannot reproduce; reading the INI files.");
    if (const std::size_t changed = changedFiles(stamp))
        return "Game files changed since the cache was written: " + std::to_string(changed) +
               " files; reading the INI files.";
    return std::nullopt;
}

bool CTools::readCache()
{
    bool unreadableStamp = false;
    const std::optional<CacheStamp> stamp = readStamp(unreadableStamp);
    if (unreadableStamp) {
        postStatus("The cache's stamp cannot be read; reading the INI files.");
        return false;
    }
    if (stamp) {
        if (const auto why = stampMismatch(*stamp)) {
            postStatus(*why);
            return false;
        }
    }

    postStatus("Reading last loaded configuration from " + cachePath + ", please wait...");
    std::this_thread::yield();
    errno = 0;
    CBlockSource memory;
    std::string_view bytes;
    switch (readCompleteFile(cachePath, memory, bytes)) {
    case WholeRead::Failed:
        reportCacheOpenFailure(cachePath, errno, false);
        return false;
    case WholeRead::CutShort:
        // Another program is rewriting it: a short read, as the cache's own reader would meet.
        showMessage("Error reading data file\n" + cachePath, MessageIcon::Stop);
        return false;
    case WholeRead::Complete:
        break;
    }
    if (stamp && (bytes.size() != stamp->cacheLength || checksum64(bytes) != stamp->cacheChecksum)) {
        postStatus("The cache file does not match its stamp; reading the INI files.");
        return false;
    }
    switch (cache::read(bytes, store_, resourceDlls)) {
    case cache::ReadResult::OtherVersion:
        return false;
    case cache::ReadResult::Error:
        showMessage("Error reading data file\n" + cachePath, MessageIcon::Stop);
        return false;
    case cache::ReadResult::Ok:
        break;
    }
    deriveValues(store_);
    if (!cache::resolveKeys(store_)) {
        showMessage("Error reading data file\n" + cachePath, MessageIcon::Stop);
        return false;
    }
    return readFleet(stamp ? stamp->cacheChecksum : checksum64(bytes));
}

bool CTools::readFleet(uint64_t cacheChecksum)
{
    const std::string path = fleet_cache::pathFor(cachePath);
    auto memory = std::make_shared<CBlockSource>();
    std::string_view bytes;
    std::optional<fleet_cache::Counts> counts;
    if (readCompleteFile(path, *memory, bytes) == WholeRead::Complete && checksumHolds(bytes))
        counts = fleet_cache::check(bytes, store_, cacheChecksum);
    if (!counts) {
        // A cache written before the fleet had a file, or beside another cache's.
        postStatus("The cache has no loadouts of its own; reading the INI files.");
        return false;
    }
    // Checked whole, so that making it cannot fail: the records wait, with the file's bytes, for
    // the first reader of the fleet. A start that lists no loadout never makes them.
    store_.deferFleet(
        [memory = std::move(memory), bytes, cacheChecksum](CGameData& store) {
            fleet_cache::read(bytes, store, cacheChecksum);
            deriveFleet(store);
        },
        counts->loadouts, counts->npcShips);
    return true;
}

bool CTools::Serialize(bool write)
{
    if (cachePath.empty())
        return false;
    try {
        return write ? writeCache() : readCache();
    } catch (...) {
        ReportException(std::current_exception(), "CTools::Serialize");
        return false;
    }
}
