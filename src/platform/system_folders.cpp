/*
 * Finds the running program's folder and the user's cache and data roots, asking the Windows API
 * or, elsewhere, /proc and the environment. Failures are not thrown: the roots come back empty, so
 * callers must test them before appending a name.
 */
#include "platform/system_folders.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>

// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <cstdlib>
#endif

namespace platform {

namespace fs = std::filesystem;

#ifdef _WIN32

fs::path programFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer's size means the name was cut short; a smaller one is its
        // length without the null.
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n < name.size()) {
            name.resize(n);
            return fs::path(name).parent_path();
        }
        name.resize(name.size() * 2); // cut short: a longer path than the buffer
    }
}

namespace {

fs::path localAppData()
{
    PWSTR path = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &path)))
        folder = path;
    // Needed whether or not the call succeeded; a null pointer is fine here.
    CoTaskMemFree(path);
    return folder;
}

} // namespace

fs::path userCacheRoot()
{
    return localAppData();
}

fs::path userDataRoot()
{
    return localAppData();
}

#else

fs::path programFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Falls back to the working folder when the link cannot be read.
    return ec ? fs::path(".") : exe.parent_path();
}

namespace {

// $variable when it is an absolute path, else $HOME/fallback; empty without either.
fs::path xdgRoot(const char* variable, const char* fallback)
{
    // An empty or relative value counts as unset.
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value;
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) / fallback : fs::path();
}

} // namespace

fs::path userCacheRoot()
{
    return xdgRoot("XDG_CACHE_HOME", ".cache");
}

fs::path userDataRoot()
{
    return xdgRoot("XDG_DATA_HOME", ".local/share");
}

#endif

} // namespace platform
