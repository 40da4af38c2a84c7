#include "loading/file_access.h"
#include "model/block_source.h"
#include "platform/system_folders.h"
#include "platform/utf8_path.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include "platform/file_io.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Makes room for size bytes in a buffer reused from file to file. Growing writes zeros over the
// new part, shrinking writes nothing. A large buffer four times the size needed is given back
// first: one big file's buffer would otherwise stay for the rest of the load.
void makeRoom(std::string& out, std::size_t size)
{
    constexpr std::size_t kAlwaysKept = std::size_t(1) << 20;
    if (out.capacity() > kAlwaysKept && size < out.capacity() / 4)
        std::string().swap(out);
    if (out.size() < size)
        out.resize(size);
}

#ifdef _WIN32
// Windows has no FIFOs in the file system; a device name (CON, NUL, a pipe) is no disk file.
std::FILE* openRegularFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::status(platform::pathFromUtf8(path), ec).type();
    if (type != fs::file_type::regular) {
        errno = type == fs::file_type::directory           ? EISDIR
                : (ec || type == fs::file_type::not_found) ? ENOENT
                                                           : EINVAL;
        return nullptr;
    }
    std::FILE* f = platform::openFileUtf8(path, "rb");
    if (f && !platform::isDiskFile(f)) {
        std::fclose(f);
        errno = EINVAL;
        return nullptr;
    }
    return f;
}
#else
int notRegularError(mode_t mode)
{
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

// Opens path for reading only when it is a regular file, giving its size. Opening a FIFO waits for
// a writer, so the name is checked before the open, the open itself never waits, and the handle is
// checked again in case the name changed in between. -1 with errno set otherwise.
int openRegularFile(const std::string& path, std::size_t& size)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = notRegularError(st.st_mode);
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = notRegularError(st.st_mode);
    if (error != 0) {
        close(fd);
        errno = error;
        return -1;
    }
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

// Reads up to size bytes of an open file into to; got tells how many came.
bool readOpenFile(int fd, std::size_t size, char* to, std::size_t& got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = read(fd, to + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        got += static_cast<std::size_t>(n);
    }
    return true;
}
#endif

// Reads the regular file at path into the memory that room(size) gives for the size it has when
// opened (expected); got tells how many bytes came.
template <class Room> bool readRegularFile(const std::string& path, Room room, std::size_t& expected, std::size_t& got)
{
    expected = 0;
    got = 0;
#ifdef _WIN32
    std::FILE* f = openRegularFile(path);
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : 0;
    expected = static_cast<std::size_t>(size > 0 ? size : 0);
    char* to = room(expected);
    if (ok && size > 0) {
        std::rewind(f);
        got = std::fread(to, 1, expected, f);
        ok = !std::ferror(f);
    }
    std::fclose(f);
    return ok;
#else
    const int fd = openRegularFile(path, expected);
    if (fd < 0)
        return false;
    const bool ok = readOpenFile(fd, expected, room(expected), got);
    const int error = errno;
    close(fd);
    errno = error;
    return ok;
#endif
}

} // namespace

bool readWholeFile(const std::string& path, std::string& out)
{
    std::size_t expected = 0;
    std::size_t got = 0;
    const bool ok = readRegularFile(
        path,
        [&](std::size_t size) {
            makeRoom(out, size);
            return out.data();
        },
        expected, got);
    out.resize(got);
    return ok;
}

WholeRead readCompleteFile(const std::string& path, CBlockSource& memory, std::string_view& bytes)
{
    std::size_t expected = 0;
    std::size_t got = 0;
    const char* to = nullptr;
    const bool ok = readRegularFile(
        path,
        [&](std::size_t size) {
            char* room = static_cast<char*>(memory.take(size));
            to = room;
            return room;
        },
        expected, got);
    bytes = std::string_view(to, got);
    if (!ok)
        return WholeRead::Failed;
    return got == expected ? WholeRead::Complete : WholeRead::CutShort;
}

void toTextMode(std::string& bytes)
{
    std::size_t cr = bytes.find('\r');
    if (cr == std::string::npos)
        return;
    char* out = bytes.data() + cr;
    const char* in = out;
    const char* end = bytes.data() + bytes.size();
    while (in < end) {
        if (*in == '\r' && in + 1 < end && in[1] == '\n')
            ++in;
        *out++ = *in++;
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

std::string privateTempDir()
{
#ifdef _WIN32
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string() : platform::pathToUtf8(dir) + "\\";
#else
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = (tmp && *tmp) ? tmp : "/tmp";
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    dir += "/zedrin-" + std::to_string(getuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return dir + "/";
#endif
}

bool writePrivateFile(const std::string& path, std::string_view data)
{
#ifdef _WIN32
    std::FILE* f = platform::openFileUtf8(path, "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
#else
    // Written over from the start and then cut to length: truncating a file that still holds
    // data first makes some file systems wait for that data to reach the disk.
    // A FIFO put there is never waited on: the open does not block, and only a regular file is
    // written.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    const bool cut = ftruncate(fd, static_cast<off_t>(data.size())) == 0;
    return close(fd) == 0 && cut;
#endif
}

std::string programFolder()
{
    return platform::pathToUtf8(platform::programFolder()) + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string lastSystemErrorText()
{
    return std::strerror(errno);
}
