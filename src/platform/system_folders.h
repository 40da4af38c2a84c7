#pragma once
#include <filesystem>

namespace platform {

// The folder of the running program.
std::filesystem::path programFolder();

// The user's roots for programs' caches and for their data: on Windows both are the local
// application data folder, from the known-folder call (wide, so that a user name the ANSI code
// page cannot hold stays whole); elsewhere $XDG_CACHE_HOME (else ~/.cache) and $XDG_DATA_HOME
// (else ~/.local/share), absolute paths only. Empty when there is none.
std::filesystem::path userCacheRoot();
std::filesystem::path userDataRoot();

} // namespace platform
