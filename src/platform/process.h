#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ProcessResult {
    bool started = false;
    int exitCode = 0;
};

struct ProcessOptions {
    // Variables set (or replaced) in the child's copy of the caller's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // The child's standard output goes nowhere (a tool's chatter the user never sees).
    bool quiet = false;
};

// Starts argv[0] (looked up in PATH when it names no folder) with exactly these arguments, the
// caller's environment and working folder, no descriptors beyond the standard three and, on
// Windows, a hidden window; waits for it to end. A process ended by a signal gives 128 + the
// signal's number.
ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// The command line that Windows programs split back into exactly argv (the C runtime's rules:
// quotes around arguments with blanks or quotes, a backslash before each quote, backslashes
// doubled only before a quote).
std::string windowsCommandLine(const std::vector<std::string>& argv);

} // namespace platform
