#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace korvane {

// The argument vector that runs the generator for one target file: the generator and the
// target. Off Windows, a Windows program (".exe" in any case) runs through `wine`, and its
// target is given by the name Windows programs of the prefix use for it.
std::vector<std::string> generatorCommand(const std::filesystem::path& generator, const std::filesystem::path& target);

} // namespace korvane
