#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Where the game's registry and drives live when it runs under Wine: $WINEPREFIX (without trailing
// slashes), else ~/.wine.
std::filesystem::path winePrefix();

// The folder of the prefix's Wine server: <root>/server-<device>-<inode> of the prefix folder,
// in lower-case hex, as Wine names it. Empty when the prefix cannot be examined.
std::filesystem::path wineServerFolder(const std::filesystem::path& prefix, const std::filesystem::path& root);

// Where Wine builds put the roots of their server folders. Upstream Wine uses /tmp/.wine-<uid>;
// Debian's Wine makes a private folder in the temporary folder ($TMPDIR, else /tmp) and writes
// its name into the prefix's file "wineserver".
struct WineServerPlaces {
    std::filesystem::path uidRoot;
    std::vector<std::filesystem::path> tempFolders = {};

    // This user's places: /tmp/.wine-<uid>, and $TMPDIR (when absolute) and /tmp.
    static WineServerPlaces system();
};

// Every folder the prefix's server may use, in the order above; only existing ones.
std::vector<std::filesystem::path> wineServerFolders(const std::filesystem::path& prefix, const WineServerPlaces& places);

// True when the prefix's Wine server runs: in one of its folders another process holds the lock
// file (a live server always does), a process works in that folder (the server does), or its
// socket is there without a lock file. While it runs it keeps the registry in memory and
// rewrites user.reg when it exits.
bool wineServerRunning(const std::filesystem::path& prefix, const WineServerPlaces& places);

// The name a Windows program in the prefix uses for a host file: the drive of dosdevices whose
// folder holds the file most closely, then the rest with backslashes. The host path unchanged
// when no drive holds it.
std::string toWinePath(const std::filesystem::path& hostPath, const std::filesystem::path& prefix);

} // namespace platform
