#pragma once
#include <filesystem>
#include <string>

namespace korvane {

// Where the game's registry lives when it runs under Wine: $WINEPREFIX, else ~/.wine.
std::filesystem::path winePrefix();

// The folder of the prefix's Wine server: <root>/server-<device>-<inode> of the prefix folder,
// in lower-case hex, as Wine names it. Empty when the prefix cannot be examined.
std::filesystem::path wineServerFolder(const std::filesystem::path& prefix, const std::filesystem::path& root);
// The root Wine uses: /tmp/.wine-<uid>.
std::filesystem::path defaultWineServerRoot();

// True when the prefix's Wine server runs: another process holds the lock file of its folder,
// a process works in that folder (the server does), or its socket is there without a lock file.
// While it runs it keeps the registry in memory and rewrites user.reg when it exits.
bool wineServerRunning(const std::filesystem::path& prefix, const std::filesystem::path& root);

// The name a Windows program in the prefix uses for a host file: the drive of dosdevices whose
// folder holds the file most closely, then the rest with backslashes. The host path unchanged
// when no drive holds it.
std::string toWinePath(const std::filesystem::path& hostPath, const std::filesystem::path& prefix);

} // namespace korvane
