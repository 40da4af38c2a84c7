#pragma once
#include <string>

// The browser's stored install folder: the value "ZedrinIniFiles" of the game's registry key
// (on Linux in the Wine prefix's user.reg), else the game's default folder.
std::string storedInstallDir();
