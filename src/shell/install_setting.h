#pragma once
#include <string>

namespace platform {
class IRegistry;
}

// The browser's one setting: the game's install folder, the value "ZedrinIniFiles" of the game's
// own registry key (on Linux in the Wine prefix's user.reg). The key is only opened, never made.
inline constexpr const char* kDefaultInstallDir = "C:\\Program Files\\Microsoft Games\\Freelancer";

// The stored folder (cut to 259 characters), else the default folder.
std::string readInstallDir(platform::IRegistry& registry);
// Stores the folder; false, silently, when the key or the value cannot be written.
bool writeInstallDir(platform::IRegistry& registry, const std::string& dir);

// readInstallDir and writeInstallDir on the registry the game uses.
std::string storedInstallDir();
bool storeInstallDir(const std::string& dir);
