/*
 * Finds the Wine prefix, tells whether its Wine server is running, and translates host paths into
 * Windows names. The server check builds the candidate folders from the prefix's device and inode,
 * keeps the existing ones, and looks in each for a held lock, a process working there or a socket.
 * The file system is examined afresh on each call, so an answer holds only for the moment it was
 * given. Most trouble with files counts as "not found" instead of raising an error.
 */
#include "platform/wine_prefix.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

fs::path winePrefix()
{
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
        std::string folder = prefix;
        // The size test keeps a prefix of "/" from becoming empty.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "";
    }
    return fs::path(home) / ".wine";
}

WineServerPlaces WineServerPlaces::system()
{
    WineServerPlaces places{"/tmp/.wine-" + std::to_string(getuid()), {}};
    // A TMPDIR of /tmp is passed over because /tmp is added below and would be searched twice.
    if (const char* temp = std::getenv("TMPDIR"); temp && *temp == '/' && fs::path(temp) != "/tmp")
        places.tempFolders.emplace_back(temp);
    places.tempFolders.emplace_back("/tmp");
    return places;
}

fs::path wineServerFolder(const fs::path& prefix, const fs::path& root)
{
    struct stat st;
    // stat follows symbolic links, so a prefix reached through a link gives the same device and
    // inode, and so the same server folder, as its target.
    if (::stat(prefix.c_str(), &st) != 0)
        return {};
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return root / name;
}

namespace {

// Asks the kernel which lock would stand in the way of a write lock on the file, without taking
// one. l_type comes back as F_UNLCK when nothing does. Locks of the calling process itself do not
// count, and the zero l_len covers the file to its end.
bool lockedByOther(const fs::path& lockFile)
{
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool someProcessWorksIn(const fs::path& folder)
{
    std::error_code ec;
    const fs::path wanted = fs::canonical(folder, ec);
    if (ec)
        return false;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        // Only the entries of /proc made of digits are processes.
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        // The link of a process that has ended or may not be examined reads as an empty path,
        // which cannot equal the canonical folder.
        if (fs::read_symlink(it->path() / "cwd", linkError) == wanted)
            return true;
    }
    return false;
}

} // namespace

std::vector<fs::path> wineServerFolders(const fs::path& prefix, const WineServerPlaces& places)
{
    std::vector<fs::path> roots{places.uidRoot};
    // The name Debian's Wine left in the prefix: one plain folder name, nothing else.
    std::string name;
    std::error_code ec;
    if (fs::is_regular_file(prefix / "wineserver", ec) && fs::file_size(prefix / "wineserver", ec) < 256) {
        std::ifstream in(prefix / "wineserver", std::ios::binary);
        // Reads up to the first NUL or the end of the file, line ends included; these are stripped
        // next.
        std::getline(in, name, '\0');
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
    }
    // A slash, "." or ".." would lead to a place other than a folder directly inside the temporary
    // folder.
    if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos)
        for (const fs::path& temp : places.tempFolders)
            roots.push_back(temp / name);

    std::vector<fs::path> folders;
    for (const fs::path& root : roots) {
        if (root.empty())
            continue;
        const fs::path folder = wineServerFolder(prefix, root);
        if (!folder.empty() && fs::is_directory(folder, ec))
            folders.push_back(folder);
    }
    return folders;
}

bool wineServerRunning(const fs::path& prefix, const WineServerPlaces& places)
{
    std::error_code ec;
    for (const fs::path& folder : wineServerFolders(prefix, places)) {
        const fs::path lock = folder / "lock";
        // The socket counts only while there is no lock file, since it can outlive its server;
        // with a lock file, a held lock or a process in the folder decides.
        const bool running = fs::exists(lock, ec) ? lockedByOther(lock) || someProcessWorksIn(folder)
                                                  : fs::exists(folder / "socket", ec) || someProcessWorksIn(folder);
        if (running)
            return true;
    }
    return false;
}

std::string toWinePath(const fs::path& hostPath, const fs::path& prefix)
{
    std::error_code ec;
    // The weak form resolves the part of the path that exists and keeps the rest, so a file still
    // to be created can be translated too.
    const fs::path file = fs::weakly_canonical(fs::absolute(hostPath, ec), ec);
    if (ec)
        return hostPath.string();
    std::string bestDrive;
    fs::path bestFolder;
    std::size_t bestDepth = 0;
    for (fs::directory_iterator it(prefix / "dosdevices", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Drive links have names like "c:"; longer ones such as "c::" are passed over.
        if (name.size() != 2 || name[1] != ':')
            continue;
        std::error_code driveError;
        const fs::path folder = fs::canonical(it->path(), driveError);
        if (driveError)
            continue;
        // Paths are compared part by part, so a drive at /home/al does not seem to hold
        // /home/alice/x.
        const auto [driveEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
        const auto depth = static_cast<std::size_t>(std::distance(folder.begin(), folder.end()));
        // The deepest folder wins. With z: at / (depth 1) and c: at /p/drive_c (depth 3),
        // /p/drive_c/a.txt becomes C:\a.txt and not Z:\p\drive_c\a.txt.
        if (driveEnd == folder.end() && (bestDrive.empty() || depth > bestDepth)) {
            bestDrive = name;
            bestFolder = folder;
            bestDepth = depth;
        }
    }
    if (bestDrive.empty())
        return hostPath.string();
    std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(bestDrive[0]))));
    out += ':';
    const fs::path rest = file.lexically_relative(bestFolder);
    for (const auto& part : rest) {
        // The relative path is "." when the file is the drive's folder itself; the name is then
        // "C:" and gets its backslash below.
        if (part == ".")
            continue;
        out += '\\';
        out += part.string();
    }
    if (out.size() == 2)
        out += '\\';
    return out;
}

} // namespace platform
