#pragma once
#include <string>
#include <string_view>

// Where cache files live. Each install has a cache of its own, so that two installs used in turn
// (the game and a mod) never answer for each other.

// The stored install's cache: ZedrinData.bin in the program's folder when it is writable
// (portable use), else in the user's cache folder.
std::string defaultCacheFile();

// The user's cache folder for Zedrin, with a trailing separator: $XDG_CACHE_HOME/zedrin
// (~/.cache/zedrin), on Windows zedrin in the local application data folder. Empty when none. The
// cache's write makes it when it is missing.
std::string userCacheFolder();

// The cache file of installDir: the stored install's (storedInstallDir) is defaultCacheFile(),
// any other install's a file of its own in the user's cache folder, named from its path.
std::string cacheFileFor(std::string_view installDir, std::string_view storedInstallDir);
