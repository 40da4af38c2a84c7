#pragma once
#include "loading/file_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Paths of the game's install as the loader builds them: in the form the user gave the install
// folder, joined with that form's separator, and resolved on disk ignoring case.

// True for a path that names a Windows drive ("C:\..." or "C:/...").
bool isDrivePath(std::string_view path);

// The separator used in the paths built from this install folder: a backslash for a drive path
// (and on Windows), else the platform's own.
char separatorFor(std::string_view installDir);

// The install folder without trailing separators (a bare root stays as it is).
std::string trimInstallDir(std::string_view dir);

// Joins a base ending in a separator with an entry of the game's lists (which use backslashes),
// converting the entry's separators to sep.
std::string joinGamePath(std::string_view base, std::string_view entry, char sep);

// The data folder (with a trailing separator) for the `data path` value of freelancer.ini.
std::string dataDirFor(std::string_view installDir, std::string_view dataPath, char sep);

// Where a logical path lies on this machine: a drive path maps into the Wine prefix, and every
// component is matched ignoring case and ignoring trailing blanks and dots, as Windows does.
// Returns nothing when some component does not exist.
std::optional<std::string> resolvePath(std::string_view path);

// resolvePath for many paths in a row. While remembering, each folder is listed once and its
// listing kept, so that hundreds of system files in one folder cost one listing, not one each;
// a load remembers for its own duration only, so files added between loads are found.
class CPathResolver {
public:
    std::optional<std::string> resolve(std::string_view path);
    void remember(bool on);
    // The folders listed while remembering that lie in folder or are folder itself, each with its
    // state just before it was listed.
    std::vector<StampedFolder> listedFolders(std::string_view folder) const;

private:
    // One folder's entries: the exact names, and for each name as Windows compares it (lower
    // case, without trailing blanks and dots) the smallest entry that has it.
    struct Folder {
        bool listed = false;
        std::optional<FileState> state;
        std::unordered_set<std::string> names;
        std::unordered_map<std::string, std::string> folded;
    };
    // The entry of folder that part names, or nothing.
    std::optional<std::string> entryOf(const std::string& folder, std::string_view part);
    bool list(const std::string& folder, Folder& out) const;

    bool remember_ = false;
    std::unordered_map<std::string, Folder> folders_;
};

// The install folder as one text per folder of this machine, for telling installs apart: found on
// disk as the loader finds it (a drive path mapped, case ignored), absolute and without links; the
// folder as given, made absolute, when it is not there.
std::string installIdentity(std::string_view installDir);
