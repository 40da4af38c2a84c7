#include "loading/file_state.h"

#include "platform/utf8_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <time.h>
#endif

namespace {

// The state of a file (folder false) or a folder at path, with the current time in its clock.
std::optional<FileState> statEntry(const std::string& path, bool folder, int64_t& now)
{
#ifdef _WIN32
    // The file times to 100 ns: the C runtime's stat gives whole seconds, which misses an edit
    // of the same length within the second of the cache's write.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(platform::pathFromUtf8(path).c_str(), GetFileExInfoStandard, &data) ||
        ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder)
        return std::nullopt;
    FILETIME current;
    GetSystemTimeAsFileTime(&current);
    now = static_cast<int64_t>((uint64_t(current.dwHighDateTime) << 32) | current.dwLowDateTime);
    const uint64_t size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const uint64_t time = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return FileState{size, static_cast<int64_t>(time)};
#else
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || (folder && !S_ISDIR(st.st_mode)))
        return std::nullopt;
    if (folder) {
        struct timespec current;
        clock_gettime(CLOCK_REALTIME, &current);
        now = static_cast<int64_t>(current.tv_sec) * 1000000000 + current.tv_nsec;
    }
    return FileState{static_cast<uint64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
#endif
}

#ifdef _WIN32
constexpr int64_t kTicksPerSecond = 10000000; // FILETIME's 100 ns
#else
constexpr int64_t kTicksPerSecond = 1000000000;
#endif
// Longer than the coarsest clock of a file system in use (FAT's two seconds).
constexpr int64_t kSettledAfter = 3 * kTicksPerSecond;

} // namespace

std::optional<FileState> statFile(const std::string& path)
{
    int64_t now = 0;
    return statEntry(path, false, now);
}

std::optional<FileState> statFolder(const std::string& path)
{
    int64_t now = 0;
    const auto state = statEntry(path, true, now);
    if (!state || now - state->mtime < kSettledAfter)
        return std::nullopt;
    return state;
}
