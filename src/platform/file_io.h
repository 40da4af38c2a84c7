#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// A whole file's bytes. Throws std::system_error when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);

// A failed write: the system's error, and whether the new file could not even be created (so
// that nothing was written at all).
class FileWriteError : public std::system_error {
public:
    FileWriteError(std::error_code code, const std::string& what, bool notCreated)
        : std::system_error(code, what), notCreated_(notCreated)
    {
    }
    bool notCreated() const { return notCreated_; }

private:
    bool notCreated_;
};

// Replaces path's content with data so that a reader sees either the old file or the whole new
// one: the data goes to a new file in the same folder, is flushed to disk, and is renamed over
// path. An existing file keeps its permissions; a link at path is followed, so the file it names
// is replaced (a link that names nothing fails as a file not created). Throws FileWriteError and
// leaves the old file untouched when any step fails.
void writeFileAtomically(const std::filesystem::path& path, std::string_view data);

// The size and modification time of a file (folder false) or a folder at path, to the finest
// step the system keeps (POSIX: nanoseconds since 1970; Windows: 100 ns steps since 1601, which
// its C runtime's stat rounds to seconds). Nothing when path names no such entry.
struct FileSizeAndTime {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};
std::optional<FileSizeAndTime> entrySizeAndTime(const std::filesystem::path& path, bool folder);

// Now, in the clock of the modification times above, and that clock's steps per second.
std::int64_t fileClockNow();
#ifdef _WIN32
inline constexpr std::int64_t kFileClockPerSecond = 10000000;
#else
inline constexpr std::int64_t kFileClockPerSecond = 1000000000;
#endif

#ifdef _WIN32
// True when an open file is a file on a disk, not a device or a pipe.
bool isDiskFile(std::FILE* file);
#endif

// True when this user can make a file in folder: one is made, then removed.
bool isWritableFolder(const std::filesystem::path& folder);

// Removes what writes to path by writeFileAtomically left behind when their program was killed:
// the files beside path (or the file a link there names) named as such a write names its new
// file, whose writing process has ended or that nothing wrote for maxAge, and that ours accepts
// (by their content). Files of other programs, whatever their names, are left alone.
void removeAbandonedTemporaries(const std::filesystem::path& path, std::chrono::seconds maxAge,
                                const std::function<bool(const std::filesystem::path&)>& ours);

// A name in the same folder as target that no file has yet, ending like target, so that a
// program writing it sees the same kind of name.
std::filesystem::path siblingTempName(const std::filesystem::path& target);

} // namespace platform
