#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace korvane {

// The folder that holds KVN.INI and the key files: the executable's own folder when this user
// can write there (portable use), else the user's data folder for the program
// ($XDG_DATA_HOME/korvane, default ~/.local/share/korvane; Korvane in the local application
// data folder on Windows),
// created when missing.
std::filesystem::path resolveProgramFolder(const std::filesystem::path& executableFolder);

// The generator's path: the first line of the settings file; empty when the file is missing
// or empty.
std::filesystem::path readGeneratorPath(const std::filesystem::path& settingsFile);
// Rewrites the settings file with that one line. Throws std::system_error when it cannot.
void writeGeneratorPath(const std::filesystem::path& settingsFile, const std::filesystem::path& generator);

// The names of the key files ("*.reg", the extension in any case) of a folder, as the file system
// holds them (not necessarily valid text), sorted ignoring ASCII case.
std::vector<std::filesystem::path> listKeyFiles(const std::filesystem::path& folder);

} // namespace korvane
