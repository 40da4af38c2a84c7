/*
 * Asks the platform for an entry's size and time, its last argument telling folder from file;
 * statFolder also withholds a state too fresh to rely on.
 */
#include "loading/file_state.h"

#include "platform/file_io.h"
#include "platform/utf8_path.h"

namespace {

std::optional<FileState> stateOf(const std::optional<platform::FileSizeAndTime>& entry)
{
    if (!entry)
        return std::nullopt;
    return FileState{entry->size, entry->modified};
}

// Longer than the coarsest clock of a file system in use (FAT's two seconds).
constexpr int64_t kSettledAfter = 3 * platform::kFileClockPerSecond;

} // namespace

std::optional<FileState> statFile(const std::string& path)
{
    return stateOf(platform::entrySizeAndTime(platform::pathFromUtf8(path), false));
}

std::optional<FileState> statFolder(const std::string& path)
{
    const auto state = stateOf(platform::entrySizeAndTime(platform::pathFromUtf8(path), true));
    // A time ahead of the clock gives a negative difference, so that folder yields nothing too.
    if (!state || platform::fileClockNow() - state->mtime < kSettledAfter)
        return std::nullopt;
    return state;
}
