#include "loading/file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool readWholeFile(const std::string& path, std::string& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        out.clear();
        return false;
    }
#ifndef _WIN32
    struct stat st;
    const bool statted = fstat(fileno(f), &st) == 0;
    if (!statted || S_ISDIR(st.st_mode)) {
        const int error = statted ? EISDIR : errno;
        std::fclose(f);
        out.clear();
        errno = error;
        return false;
    }
#endif
    bool ok = true;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        // A buffer reused from file to file only grows: growing it writes zeros over the new
        // part, shrinking writes nothing.
        if (out.size() < static_cast<std::size_t>(size > 0 ? size : 0))
            out.resize(static_cast<std::size_t>(size));
        std::size_t got = 0;
        if (size > 0) {
            std::rewind(f);
            got = std::fread(out.data(), 1, static_cast<std::size_t>(size), f);
            ok = !std::ferror(f);
        }
        out.resize(got);
    } else {
        // Not seekable (a pipe): read in pieces.
        out.clear();
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        ok = !std::ferror(f);
    }
    std::fclose(f);
    return ok;
}

CFileBytes::CFileBytes(const std::string& path)
{
#ifndef _WIN32
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p != MAP_FAILED) {
            mapping_ = p;
            bytes_ = std::string_view(static_cast<const char*>(p), size);
            ok_ = true;
        }
    }
    const int error = errno;
    close(fd);
    errno = error;
    if (ok_)
        return;
#endif
    ok_ = readWholeFile(path, read_);
    bytes_ = read_;
}

CFileBytes::~CFileBytes()
{
#ifndef _WIN32
    if (mapping_)
        munmap(mapping_, bytes_.size());
#endif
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
    return ec ? std::string() : dir.string() + "\\";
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
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
#else
    // Written over from the start and then cut to length: truncating a file that still holds
    // data first makes some file systems wait for that data to reach the disk.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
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
    std::error_code ec;
#ifdef _WIN32
    std::wstring buf(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    buf.resize(n);
    return std::filesystem::path(buf).parent_path().string() + "\\";
#else
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "./";
    return exe.parent_path().string() + "/";
#endif
}

unsigned long currentProcessId()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

std::string lastSystemErrorText()
{
    return std::strerror(errno);
}

std::string defaultCacheFile()
{
    const std::string beside = programFolder();
#ifdef _WIN32
    return beside + "ZedrinData.bin";
#else
    if (access(beside.c_str(), W_OK) == 0)
        return beside + "ZedrinData.bin";
    std::string dir;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        dir = xdg;
    else if (const char* home = std::getenv("HOME"))
        dir = std::string(home) + "/.cache";
    else
        return {};
    dir += "/zedrin";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir + "/ZedrinData.bin";
#endif
}
