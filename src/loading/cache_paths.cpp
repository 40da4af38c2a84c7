#include "loading/cache_paths.h"

#include "loading/cache_stamp.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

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
    std::string dir;
#ifdef _WIN32
    if (const char* local = std::getenv("LOCALAPPDATA"); local && *local)
        dir = std::string(local) + "\\zedrin";
    else
        return {};
#else
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        dir = xdg;
    else if (const char* home = std::getenv("HOME"))
        dir = std::string(home) + "/.cache";
    else
        return {};
    dir += "/zedrin";
#endif
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string defaultCacheFile()
{
    const std::string beside = programFolder();
#ifdef _WIN32
    return beside + kCacheName;
#else
    if (access(beside.c_str(), W_OK) == 0)
        return beside + kCacheName;
    const std::string folder = userCacheFolder();
    return folder.empty() ? std::string() : folder + kCacheName;
#endif
}

std::string cacheFileFor(std::string_view installDir, std::string_view storedInstallDir)
{
    const std::string identity = installIdentity(installDir);
    if (identity == installIdentity(storedInstallDir))
        return defaultCacheFile();
    const std::string folder = userCacheFolder();
    return folder.empty() ? std::string() : folder + cacheNameFor(identity);
}
