#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ProcessResult {
    bool started = false;
    int exitCode = 0;
    // Why it did not start: the system's error number (errno, or Windows' last error).
    int startError = 0;
};

struct ProcessOptions {
    // Variables set (or replaced) in the child's copy of the caller's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // The child's standard output goes nowhere (a tool's chatter the user never sees).
    bool quiet = false;
    // Files that take the child's standard output and error (created or emptied); empty paths
    // leave the caller's streams. quiet wins over outputFile.
    std::filesystem::path outputFile = {};
    std::filesystem::path errorFile = {};
};

// Starts argv[0] (looked up in PATH when it names no folder) with exactly these arguments, the
// caller's environment and working folder, no descriptors beyond the standard three and, on
// Windows, a hidden window; waits for it to end. A process ended by a signal gives 128 + the
// signal's number.
ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

#ifdef _WIN32
// Whether Caps Lock, Num Lock and Scroll Lock are on.
struct LockKeyStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};
LockKeyStates lockKeyStates();
#endif

// The calling thread gives way to the others of the process: it runs below normal priority.
void lowerThisThreadsPriority();

// The running process's id.
unsigned long currentProcessId();

// The program's arguments (argv[0] first) in UTF-8. On Windows they come from the wide command
// line: main's argv holds them in the ANSI code page, which loses what that cannot hold.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// The command line that Windows programs split back into exactly argv (the C runtime's rules:
// quotes around arguments with blanks or quotes, a backslash before each quote, backslashes
// doubled only before a quote).
std::string windowsCommandLine(const std::vector<std::string>& argv);

} // namespace platform
