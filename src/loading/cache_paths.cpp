#include "loading/cache_paths.h"

#include "loading/cache_stamp.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"
#include "platform/file_io.h"
#include "platform/system_folders.h"
#include "platform/utf8_path.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kCacheName = "ZedrinData.bin";
// The most characters of the install's path a cache's name keeps (its end, which names the mod).
constexpr std::size_t kNameChars = 80;

// A file name made from the install's path: its letters and digits, other runs as one '_', the
// last kNameChars of them, then a hash of the whole path so that two paths never share a name.
std::string cacheNameFor(const std::string& identity)
{
    std::string name;
    for (char c : identity) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.';
        if (plain)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (name.size() > kNameChars)
        name.erase(0, name.size() - kNameChars);
    char tag[24];
    std::snprintf(tag, sizeof tag, "-%016llx", static_cast<unsigned long long>(checksum64(identity)));
    return "ZedrinData-" + name + tag + ".bin";
}

} // namespace

std::string userCacheFolder()
{
    const std::filesystem::path root = platform::userCacheRoot();
    if (root.empty())
        return {};
    const std::filesystem::path dir = root / "zedrin";
    return platform::pathToUtf8(dir) + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string defaultCacheFile()
{
    // A program under a folder that only administrators may write keeps its cache with the user.
    const std::filesystem::path beside = platform::programFolder();
    if (platform::isWritableFolder(beside))
        return programFolder() + kCacheName;
    const std::string folder = userCacheFolder();
    return folder.empty() ? std::string() : folder + kCacheName;
}

std::string cacheFileFor(std::string_view installDir, std::string_view storedInstallDir)
{
    const std::string identity = installIdentity(installDir);
    if (identity == installIdentity(storedInstallDir))
        return defaultCacheFile();
    const std::string folder = userCacheFolder();
    return folder.empty() ? std::string() : folder + cacheNameFor(identity);
}
