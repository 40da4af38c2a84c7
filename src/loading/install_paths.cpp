/*
 * Builds the paths of an install's files and finds them on disk when the case of their names
 * differs. The string helpers trim, choose separators and join without touching the disk.
 * CPathResolver walks a path part by part and replaces each name by the one its folder really
 * holds, an exact match before a folded one. While it remembers, the listings are kept for later
 * calls. Outside Windows, drive paths are mapped into the Wine prefix.
 */
#include "loading/install_paths.h"
#include "platform/utf8_path.h"

#ifndef _WIN32
#include "platform/wine_prefix.h"
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isSep(char c) { return c == '/' || c == '\\'; }

// A file name as Windows compares it: trailing blanks and dots do not count.
std::string_view windowsName(std::string_view name)
{
    // A name of dots alone would end up empty; resolve handles "." and ".." before any name is
    // folded.
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.remove_suffix(1);
    return name;
}

std::string folded(std::string_view name)
{
    name = windowsName(name);
    std::string out(name);
    // The cast matters for UTF-8 bytes above 127, which as a negative char would be outside what
    // tolower accepts.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool exists(const std::string& p)
{
    std::error_code ec;
    // With the error code a failed check gives false and does not throw.
    return fs::exists(platform::pathFromUtf8(p), ec);
}

} // namespace

// "C:" and "C:\x" pass; "C:x", which is relative to the drive's current folder, does not.
bool isDrivePath(std::string_view path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path.size() == 2 || isSep(path[2]));
}

char separatorFor(std::string_view installDir)
{
#ifdef _WIN32
    (void)installDir;
    return '\\';
#else
    return isDrivePath(installDir) ? '\\' : '/';
#endif
}

std::string trimInstallDir(std::string_view dir)
{
    // Leaves a root whole: "/" stays, and "C:\\" loses one separator and stops at "C:\", since
    // "C:" alone would not mean the root.
    while (dir.size() > 1 && isSep(dir.back()) && !(dir.size() == 3 && isDrivePath(dir)))
        dir.remove_suffix(1);
    return std::string(dir);
}

// Adds no separator between the two, so base must end in one or entry must start with one.
std::string joinGamePath(std::string_view base, std::string_view entry, char sep)
{
    std::string out(base);
    out.reserve(base.size() + entry.size());
    for (char c : entry)
        out += isSep(c) ? sep : c;
    return out;
}

// The data path counts from the Exe folder, so a leading ".." leads back to the install. With /fl
// and '/', an empty path gives /fl/Data/, "..\data" gives /fl/data/ and "data" gives
// /fl/Exe/data/.
std::string dataDirFor(std::string_view installDir, std::string_view dataPath, char sep)
{
    std::string dir(installDir);
    if (dataPath.empty()) {
        dir += sep;
        dir += "Data";
    } else if (dataPath.substr(0, 2) == "..") {
        dir = joinGamePath(dir, dataPath.substr(2), sep);
    } else {
        dir += sep;
        dir += "Exe";
        dir = joinGamePath(dir + sep, dataPath, sep);
    }
    // The closing separator is what joinGamePath needs of its base; a doubled one does no harm, as
    // resolve skips runs of them.
    dir += sep;
    return dir;
}

// Resolving settles the case and canonical follows links, so different spellings of an existing
// folder give one identity. If either fails, the absolute path is only normalised as text and
// keeps its case.
std::string installIdentity(std::string_view installDir)
{
    std::error_code ec;
    if (const auto resolved = resolvePath(trimInstallDir(installDir))) {
        const fs::path canonical = fs::canonical(*resolved, ec);
        if (!ec)
            return platform::pathToUtf8(canonical);
    }
    const fs::path absolute = fs::absolute(platform::pathFromUtf8(trimInstallDir(installDir)), ec);
    return ec ? trimInstallDir(installDir) : platform::pathToUtf8(absolute.lexically_normal());
}

std::optional<std::string> resolvePath(std::string_view path)
{
    return CPathResolver().resolve(path);
}

void CPathResolver::remember(bool on)
{
    remember_ = on;
    // Cleared whichever way it is switched, so calling this again also drops outdated listings.
    folders_.clear();
}

bool CPathResolver::list(const std::string& folder, Folder& out) const
{
    // Taken first: an entry added while the folder is listed shows at the next check.
    if (remember_)
        out.state = statFolder(folder.empty() ? "." : folder);
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : platform::pathFromUtf8(folder), ec);
    if (ec)
        return false;
    for (const auto& entry : it) {
        std::string name = platform::pathToUtf8(entry.path().filename());
        // Several names may differ only in case; take the same one every time.
        std::string& chosen = out.folded[folded(name)];
        // With both "Data" and "DATA" present, "DATA" is kept, as it sorts first; the listing's
        // own order is not fixed.
        if (chosen.empty() || name < chosen)
            chosen = name;
        out.names.insert(std::move(name));
    }
    // Set only after a complete listing, so a folder that could not be opened is tried again at
    // the next lookup.
    out.listed = true;
    return true;
}

std::vector<StampedFolder> CPathResolver::listedFolders(std::string_view folder) const
{
    std::vector<StampedFolder> found;
    for (const auto& [path, listing] : folders_) {
        // The match must end at a separator: "/a/b" takes in "/a/b/c" but not "/a/bc". When folder
        // itself ends in one, the prefix alone decides.
        const bool inside = !folder.empty() && path.starts_with(folder) &&
                            (path.size() == folder.size() || isSep(path[folder.size()]) || isSep(folder.back()));
        if (listing.listed && inside)
            found.push_back({path, listing.state});
    }
    std::sort(found.begin(), found.end(), [](const StampedFolder& a, const StampedFolder& b) { return a.path < b.path; });
    return found;
}

std::optional<std::string> CPathResolver::entryOf(const std::string& folder, std::string_view part)
{
    Folder scratch;
    // While remembering, this creates or finds the stored listing. One already made is not
    // refreshed here, so a later file stays unseen until remember() clears it.
    Folder& f = remember_ ? folders_[folder] : scratch;
    if (!f.listed) {
        std::string next = folder;
        if (!next.empty() && next.back() != '/')
            next += '/';
        // The exact name needs no listing (and a folder that may not be listed can still be passed).
        if (!remember_ && exists(next + std::string(part)))
            return std::string(part);
        // A folder that cannot be listed can still be passed, but only by a part in its exact
        // spelling.
        if (!list(folder, f))
            return exists(next + std::string(part)) ? std::optional<std::string>(part) : std::nullopt;
    }
    // The exact name goes first, so "Data" is found as itself even where the folded table holds
    // "DATA" for it.
    if (f.names.count(std::string(part)))
        return std::string(part);
    const auto found = f.folded.find(folded(part));
    if (found == f.folded.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> CPathResolver::resolve(std::string_view path)
{
    std::string base;
    std::string_view rest = path;
#ifndef _WIN32
    if (isDrivePath(path)) {
        const std::string prefix = platform::winePrefix().string();
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
        std::string device = prefix + "/dosdevices/" + letter + ":";
        // The prefix's device entry wins; without one, only drive C has a fallback and other
        // letters resolve to nothing.
        if (exists(device))
            base = device;
        else if (letter == 'c')
            base = prefix + "/drive_c";
        else
            return std::nullopt;
        rest = path.substr(2);
    }
#else
    // A drive's root (C:\ or C:/) is a root as "/" is: no folder lists it.
    if (isDrivePath(path)) {
        base = std::string(path.substr(0, 2)) + "/";
        rest = path.substr(2);
    }
#endif
    if (base.empty() && !rest.empty() && isSep(rest.front()))
        base = "/";

    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && isSep(rest[i]))
            ++i;
        std::size_t j = i;
        while (j < rest.size() && !isSep(rest[j]))
            ++j;
        const std::string_view part = rest.substr(i, j - i);
        i = j;
        if (part.empty())
            continue;
        std::string next = base;
        if (!next.empty() && next.back() != '/')
            next += '/';
        // A directory listing leaves these two out, so they are added as they stand for the file
        // system to interpret.
        if (part == "." || part == "..") {
            base = next + std::string(part);
            continue;
        }
        const auto entry = entryOf(base, part);
        if (!entry)
            return std::nullopt;
        // base holds names as found on disk, so the next part is looked up in a folder that is
        // spelled correctly.
        base = next + *entry;
    }
    // Reached with an empty path, which names nothing.
    if (base.empty())
        return std::nullopt;
    return base;
}
