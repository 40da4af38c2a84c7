#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace korvane {

// The argument vector that runs the generator for one target file: the generator and the
// target. Off Windows, a Windows program (".exe" in any case) runs through `wine`, and its
// target is given by the name Windows programs of the prefix use for it. A file that is no Windows
// program, or a target the locale's character set cannot name, gives an empty command, which
// cannot start (wine would only print a message and exit 1, the generator's own code for a missing
// target name).
std::vector<std::string> generatorCommand(const std::filesystem::path& generator, const std::filesystem::path& target);

// True when the file starts as a Windows program does: "MZ", and at the offset its header gives,
// "PE" and two zero bytes.
bool isWindowsProgram(const std::filesystem::path& file);

} // namespace korvane
