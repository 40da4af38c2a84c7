/*
 * Starts a child process, waits for it and reports its exit code, with one implementation for
 * Windows and one for POSIX systems. Both runProcess versions first build the child's environment
 * and redirections, then start it and block until it ends. Windows takes the arguments as one
 * quoted line from windowsCommandLine, while POSIX takes them as an array of pointers. The
 * remaining functions give the process id, the UTF-8 arguments and a lower thread priority.
 */
#include "platform/process.h"

#ifdef _WIN32
#include "platform/utf16.h"

#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#endif

// POSIX leaves the declaration of environ to the program.
extern char** environ;
#endif

namespace platform {

std::string windowsCommandLine(const std::vector<std::string>& argv)
{
    std::string line;
    for (const std::string& arg : argv) {
        // An empty first argument has already added its two quotes, so an empty line means that no
        // argument was written yet.
        if (!line.empty())
            line += ' ';
        // An empty argument must go on to the quoted form, or it would vanish from the line.
        if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += arg;
            continue;
        }
        line += '"';
        std::size_t backslashes = 0;
        // Backslashes are held back until the next character shows how to write them. For x\"y one
        // is pending at the quote, so 1 * 2 + 1 = 3 are written before it: two stand for the
        // backslash and one escapes the quote.
        for (const char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes count double only before a quote.
            line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, '\\'); // before the closing quote
        line += '"';
    }
    return line;
}

#ifdef _WIN32

namespace fs = std::filesystem;

unsigned long currentProcessId()
{
    return GetCurrentProcessId();
}

LockKeyStates lockKeyStates()
{
    // The low bit of GetKeyState is the toggle state; the high bit tells whether the key is held
    // down.
    return {(GetKeyState(VK_CAPITAL) & 1) != 0, (GetKeyState(VK_NUMLOCK) & 1) != 0, (GetKeyState(VK_SCROLL) & 1) != 0};
}

void lowerThisThreadsPriority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

std::vector<std::string> utf8Arguments(int, char**)
{
    int count = 0;
    // The result is one allocation holding the pointers and the strings, so a single LocalFree
    // releases it. On failure it is null and the list stays empty.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i)
        arguments.push_back(utf16ToUtf8(std::u16string(wide[i], wide[i] + wcslen(wide[i]))));
    LocalFree(wide);
    return arguments;
}

namespace {

// wchar_t is 16 bits wide on Windows, so the UTF-16 units carry over one to one.
std::wstring wide(const std::string& utf8)
{
    const std::u16string text = utf8ToUtf16(utf8);
    return std::wstring(text.begin(), text.end());
}

// The caller's environment block with the options' variables set; empty when none are.
std::wstring environmentBlock(const ProcessOptions& options)
{
    if (options.environment.empty())
        return {};
    std::wstring block;
    wchar_t* current = GetEnvironmentStringsW();
    // The block is a run of null-terminated strings ended by an empty one.
    for (const wchar_t* entry = current; entry && *entry; entry += wcslen(entry) + 1) {
        const std::wstring text(entry);
        bool replaced = false;
        // The '=' takes part in the comparison, so PATH replaces Path=... but leaves PATHEXT=...
        // alone. Windows ignores case in variable names.
        for (const auto& [name, value] : options.environment)
            replaced = replaced || _wcsnicmp(text.c_str(), (wide(name) + L"=").c_str(), name.size() + 1) == 0;
        if (!replaced)
            block.append(text).push_back(L'\0');
    }
    FreeEnvironmentStringsW(current);
    for (const auto& [name, value] : options.environment)
        block.append(wide(name + "=" + value)).push_back(L'\0');
    // The empty string that ends the block.
    block.push_back(L'\0');
    return block;
}

// A file the child inherits as one of its standard streams; closed again once it has started.
class RedirectedStream {
public:
    // An empty path opens nothing and is no failure: ok() stays true and handleOr gives the
    // caller's own stream.
    explicit RedirectedStream(const fs::path& file)
    {
        if (file.empty())
            return;
        // The TRUE makes the handle inheritable; without it the child could not use it.
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        handle_ = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              file == L"NUL" ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        failed_ = handle_ == INVALID_HANDLE_VALUE;
    }
    ~RedirectedStream()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    RedirectedStream(const RedirectedStream&) = delete;
    RedirectedStream& operator=(const RedirectedStream&) = delete;

    bool ok() const { return !failed_; }
    HANDLE handleOr(DWORD standard) const { return handle_ != INVALID_HANDLE_VALUE ? handle_ : GetStdHandle(standard); }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool failed_ = false;
};

} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
{
    if (argv.empty())
        return {};
    // Not const, because CreateProcessW may write into the command line buffer.
    std::wstring line = wide(windowsCommandLine(argv));
    std::wstring environment = environmentBlock(options);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    const fs::path outputFile = options.quiet ? fs::path(L"NUL") : options.outputFile;
    const RedirectedStream output(outputFile);
    const RedirectedStream errors(options.errorFile);
    // Handles are inherited only when a stream is redirected.
    const bool redirected = !outputFile.empty() || !options.errorFile.empty();
    if (redirected) {
        if (!output.ok() || !errors.ok())
            return {false, 0, static_cast<int>(GetLastError())};
        // This flag makes Windows take all three handles from startup, so the streams that are not
        // redirected must be filled in as well.
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output.handleOr(STD_OUTPUT_HANDLE);
        startup.hStdError = errors.handleOr(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process = {};
    const bool started =
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, redirected ? TRUE : FALSE,
                       environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT, environment.empty() ? nullptr : environment.data(),
                       nullptr, &startup, &process);
    if (!started)
        return {false, 0, static_cast<int>(GetLastError())};
    // The exit code is final only once the process has ended.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    // The process and its first thread have a handle each, and both belong to the caller of
    // CreateProcessW.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return {true, static_cast<int>(code)};
}

#else

unsigned long currentProcessId()
{
    return static_cast<unsigned long>(getpid());
}

void lowerThisThreadsPriority()
{
#ifdef __linux__
    // A thread of its own on Linux: the nice value is the thread's, not the process's.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    // A higher nice value means a lower priority, so 0 becomes 2.
    setpriority(PRIO_PROCESS, tid, getpriority(PRIO_PROCESS, tid) + 2);
#endif
}

std::vector<std::string> utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

namespace {

// The caller's environment with the options' variables set.
std::vector<std::string> environmentWith(const ProcessOptions& options)
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        bool replaced = false;
        // The length test comes first so that text[name.size()] is inside the entry. The '=' there
        // keeps HOME from replacing HOMEPAGE=...; case counts here.
        for (const auto& [name, value] : options.environment)
            replaced = replaced || (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=');
        if (!replaced)
            entries.emplace_back(text);
    }
    for (const auto& [name, value] : options.environment)
        entries.emplace_back(name).append("=").append(value);
    return entries;
}

// The null-terminated array that posix_spawnp expects. The pointers borrow from texts, which must
// outlive them unchanged.
std::vector<char*> pointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
{
    if (argv.empty())
        return {};
    const std::vector<char*> args = pointersTo(argv);
    const std::vector<std::string> environment = environmentWith(options);
    // environment needs its own variable: envp points into its strings until the child is started.
    const std::vector<char*> envp = pointersTo(environment);

    // These actions run in the child before the program does, so the caller's own descriptors 1
    // and 2 are untouched.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.quiet)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else if (!options.outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (!options.errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    // Runs after the opens above and closes everything from descriptor 3 up, leaving the three
    // standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = 0;
    // The error is the return value, not errno.
    const int error = posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return {false, 0, error};
    int status = 0;
    // A signal to the caller can interrupt the wait, which then starts again. Any other failure
    // gives -1, as the child did start but its exit code is unknown.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return {true, -1};
    }
    // A child killed by signal 9 gives 128 + 9 = 137, as in a shell.
    if (WIFSIGNALED(status))
        return {true, 128 + WTERMSIG(status)};
    return {true, WEXITSTATUS(status)};
}

#endif

} // namespace platform
