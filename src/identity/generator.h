#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace korvane {

// The argument vector that runs the generator for one target file: the generator and the
// target. Off Windows, a Windows program (".exe" in any case) runs through `wine`, and its
// target is given by the name Windows programs of the prefix use for it.
std::vector<std::string> generatorCommand(const std::filesystem::path& generator, const std::filesystem::path& target);

struct ProcessResult {
    bool started = false;
    int exitCode = 0;
};

// Starts argv[0] (looked up in PATH when it names no folder) with exactly these arguments, the
// caller's environment and working folder, no descriptors beyond the standard three and, on
// Windows, a hidden window; waits for it to end. A process ended by a signal gives 128 + the
// signal's number.
ProcessResult runProcess(const std::vector<std::string>& argv);

// The command line that Windows programs split back into exactly argv (the C runtime's rules:
// quotes around arguments with blanks or quotes, a backslash before each quote, backslashes
// doubled only before a quote).
std::string windowsCommandLine(const std::vector<std::string>& argv);

} // namespace korvane
