/*
 * Replaces files through a temporary, reads them whole, and answers questions about size, time and
 * write access. A write first resolves a link, then fills a new file beside the target, flushes it
 * to disk and renames it over the target, which is itself not opened for writing. The temporary's
 * name carries the writer's process id, which removeAbandonedTemporaries weighs together with the
 * file's age. Write failures are thrown as FileWriteError.
 */
#include "platform/file_io.h"

#include "platform/process.h"
#include "platform/utf8_path.h"

#include <cerrno>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

// Shared by tempNameBeside, which writes it, and tempWriter, which looks for it.
constexpr std::string_view kTempMark = ".tmp-";

// A name beside the target that no other writer picks: the target's name, the mark, the writing
// process's id (so that a later write can tell whether its writer still runs) and a random number.
fs::path tempNameBeside(const fs::path& target)
{
    // One engine per thread: the browser writes two installs' caches at once.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // Staying in the target's folder keeps both on one file system, which a rename needs. Process
    // 4120 writing a.ini gets a name like a.ini.tmp-4120-77.
    fs::path name = target;
    name += std::string(kTempMark) + std::to_string(currentProcessId()) + "-" + std::to_string(random());
    return name;
}

// The digits at the start of text, taken off it; nothing when it does not start with one.
std::optional<unsigned long long> takeNumber(std::string_view& text)
{
    std::size_t n = 0;
    unsigned long long value = 0;
    while (n < text.size() && n < 19 && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + static_cast<unsigned>(text[n++] - '0');
    if (n == 0)
        return std::nullopt;
    text.remove_prefix(n);
    return value;
}

// The writer's process id in a name that tempNameBeside gave for target (0 for a name of the
// form without one, which older writes left); nothing for any other name.
std::optional<unsigned long long> tempWriter(std::string_view name, std::string_view target)
{
    if (!name.starts_with(target) || name.substr(target.size(), kTempMark.size()) != kTempMark)
        return std::nullopt;
    name.remove_prefix(target.size() + kTempMark.size());
    const auto first = takeNumber(name);
    if (!first)
        return std::nullopt;
    // A single number, as in a.ini.tmp-55, is not a process id. The result 0 is still a value, so
    // the caller treats the file as a temporary of unknown writer.
    if (name.empty())
        return 0;
    if (name.front() != '-')
        return std::nullopt;
    name.remove_prefix(1);
    if (!takeNumber(name) || !name.empty())
        return std::nullopt;
    return *first;
}

// Whether a process with this id runs (or may: one that cannot be asked counts as running).
bool processRuns(unsigned long long id)
{
#ifdef _WIN32
    if (id > 0xFFFFFFFFull)
        return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    // OpenProcess gives ERROR_INVALID_PARAMETER for an id that no process has. Other errors, such
    // as denied access, leave the process counted as running.
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    // A process handle is signalled once the process ends, so a zero wait that times out means it
    // still runs.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    if (id > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()))
        return false;
    // Signal 0 delivers nothing and only checks the id. EPERM means the process exists but belongs
    // to someone else.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
#endif
}

// The file a write to path replaces: the one a link at path names.
fs::path writeTarget(const fs::path& path)
{
    std::error_code ec;
    // Renaming over a link would replace the link itself with a plain file, hence the resolved
    // path. A link whose target is missing makes canonical fail, and that throws.
    if (!fs::is_symlink(path, ec))
        return path;
    fs::path target = fs::canonical(path, ec);
    if (ec)
        throw FileWriteError(ec, "follow the link " + pathToUtf8(path), true);
    return target;
}

#ifdef _WIN32

void writeAndReplace(const fs::path& target, std::string_view data)
{
    for (int attempt = 0;; ++attempt) {
        const fs::path temp = tempNameBeside(target);
        // CREATE_NEW refuses a name already in use, and the loop then tries another, at most 16
        // times.
        HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS && attempt < 16)
                continue;
            throw FileWriteError(std::error_code(static_cast<int>(GetLastError()), std::system_category()),
                                 "create " + pathToUtf8(temp), true);
        }
        DWORD written = 0;
        // Flushed before the move, so that the target's name does not come to stand for data still
        // in the cache.
        const bool ok = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
                        written == data.size() && FlushFileBuffers(file);
        // Read before CloseHandle, which may change the last error. The handle must be closed
        // before the move, because it was opened without sharing.
        const DWORD error = GetLastError();
        CloseHandle(file);
        if (ok && MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return;
        const DWORD moveError = ok ? GetLastError() : error;
        DeleteFileW(temp.c_str());
        throw FileWriteError(std::error_code(static_cast<int>(moveError), std::system_category()), "write " + pathToUtf8(target),
                             false);
    }
}

#else

[[noreturn]] void fail(int error, const fs::path& path, const char* what)
{
    // The last argument is true only for a failed create, when no data has been written yet.
    throw FileWriteError(std::error_code(error, std::generic_category()), std::string(what) + " " + pathToUtf8(path),
                         std::string_view(what) == "create");
}

// Closes the descriptor and removes the temporary file unless the rename has taken it.
class TempFile {
public:
    explicit TempFile(const fs::path& target)
    {
        for (int attempt = 0; fd_ < 0; ++attempt) {
            path_ = tempNameBeside(target);
            // O_EXCL makes open fail on an existing file or link instead of reusing it. The umask
            // narrows 0666, and that mode stays when there is no target to copy one from.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            // A throw from here skips the destructor, which is right because no file was created.
            if (fd_ < 0 && (errno != EEXIST || attempt >= 16))
                fail(errno, path_, "create");
        }
    }
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void write(std::string_view data)
    {
        while (!data.empty()) {
            const ssize_t n = ::write(fd_, data.data(), data.size());
            // A signal may interrupt the call before anything is written; the same bytes are then
            // sent again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                fail(n < 0 ? errno : EIO, path_, "write");
            data.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void keepModeOf(const fs::path& target)
    {
        struct stat st;
        // A new target has no mode to keep, so a failed stat is no error. fchmod, unlike open,
        // ignores the umask, so the bits carry over exactly.
        if (::stat(target.c_str(), &st) == 0 && ::fchmod(fd_, st.st_mode & 07777) != 0)
            fail(errno, path_, "chmod");
    }
    void closeAndRename(const fs::path& target)
    {
        // The data must reach the disk before the rename, or a crash could leave the target's name
        // on an incomplete file.
        if (::fsync(fd_) != 0)
            fail(errno, path_, "sync");
        const int fd = fd_;
        // Cleared before close, so that the destructor does not close the number again after a
        // failure, when another thread may already have been given it.
        fd_ = -1;
        if (::close(fd) != 0)
            fail(errno, path_, "close");
        if (::rename(path_.c_str(), target.c_str()) != 0)
            fail(errno, target, "rename over");
        // Until this is set, the destructor unlinks the temporary, which covers a throw from each
        // step before.
        renamed_ = true;
    }

private:
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

void syncFolder(const fs::path& folder)
{
    // Makes the rename itself durable; a folder that cannot be opened only loses that.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void writeAndReplace(const fs::path& target, std::string_view data)
{
    // The steps depend on this order: the mode is set while the descriptor is open, and the folder
    // is synced once the rename is done.
    TempFile temp(target);
    temp.write(data);
    temp.keepModeOf(target);
    temp.closeAndRename(target);
    syncFolder(target.parent_path());
}

#endif

} // namespace

void writeFileAtomically(const fs::path& path, std::string_view data)
{
    writeAndReplace(writeTarget(path), data);
}

void removeAbandonedTemporaries(const fs::path& path, std::chrono::seconds maxAge,
                                const std::function<bool(const fs::path&)>& ours)
{
    fs::path target;
    try {
        target = writeTarget(path);
    } catch (const FileWriteError&) {
        return; // nothing was written beside a link that names nothing
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = pathToUtf8(target.filename());
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // increment sets ec afresh, so an error from examining one entry, such as a file that has just
    // vanished, does not end the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto writer = tempWriter(pathToUtf8(it->path().filename()), name);
        if (!writer || !it->is_regular_file(ec))
            continue;
        const auto written = it->last_write_time(ec);
        // A file whose time cannot be read does not count as old.
        const bool old = !ec && now - written > maxAge;
        // Writer 0 is unknown, so age alone decides. An id that a new process has taken over
        // counts as running, and that file too waits for its age.
        const bool orphaned = *writer != 0 && !processRuns(*writer);
        // The caller's ours is asked last and can still keep the file.
        if ((old || orphaned) && ours(it->path())) {
            // A separate code, since a file that cannot be removed is simply left in place.
            std::error_code removing;
            fs::remove(it->path(), removing);
        }
    }
}

std::string readFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    // Inserting an empty file's buffer sets the fail bit on bytes, not on in, so an empty file
    // gives an empty string and no exception.
    if (in)
        bytes << in.rdbuf();
    if (!in || in.bad())
        throw std::system_error(errno ? errno : EIO, std::generic_category(), "read " + pathToUtf8(path));
    return bytes.str();
}

std::optional<FileSizeAndTime> entrySizeAndTime(const fs::path& path, bool folder)
{
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    // An entry of the other kind, a file where a folder was asked for or the reverse, counts as
    // absent.
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder)
        return std::nullopt;
    const std::uint64_t size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // The time is in units of 100 nanoseconds since 1601; the other branch counts nanoseconds
    // since 1970. Values from the two platforms cannot be compared.
    const std::uint64_t time = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return FileSizeAndTime{size, static_cast<std::int64_t>(time)};
#else
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) != folder)
        return std::nullopt;
    // 5 seconds and 20 nanoseconds give 5000000020.
    return FileSizeAndTime{static_cast<std::uint64_t>(st.st_size),
                           static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
#endif
}

// Uses the same unit and starting point as entrySizeAndTime on each platform, so the two can be
// subtracted.
std::int64_t fileClockNow()
{
#ifdef _WIN32
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<std::int64_t>((std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime);
#else
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
}

#ifdef _WIN32
bool isDiskFile(std::FILE* file)
{
    // _get_osfhandle lends the handle that file still owns, so it is not closed here. Pipes and
    // consoles give false.
    return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK;
}
#endif

bool isWritableFolder(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    // Access is tested by really creating a file, under a random name so that no existing one is
    // touched.
    const fs::path probe = tempNameBeside(folder / "write-probe");
#ifdef _WIN32
    // Folder rights and read-only media decide here, which the file's attributes do not show.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // FILE_FLAG_DELETE_ON_CLOSE makes this close remove the probe as well.
    CloseHandle(file);
#else
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    // A failure to remove the probe does not change the answer.
    fs::remove(probe, ec);
#endif
    return true;
}

fs::path siblingTempName(const fs::path& target)
{
    std::error_code ec;
    for (;;) {
        fs::path name = tempNameBeside(target);
        // Repeats the extension at the end: a.ini gives a name like a.ini.tmp-4120-77.ini.
        name += target.extension();
        // The name is only checked, not reserved, so the caller must still be ready to find it
        // taken.
        if (!fs::exists(name, ec))
            return name; // or a folder that cannot be examined, which the writer then reports
    }
}

} // namespace platform
