#include "identity/generator.h"

#include "identity/utf8_path.h"

#include <cctype>

#ifdef _WIN32
#include "identity/utf16.h"

#include <windows.h>
#else
#include "identity/wine_prefix.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace korvane {

namespace fs = std::filesystem;

std::vector<std::string> generatorCommand(const fs::path& generator, const fs::path& target)
{
#ifndef _WIN32
    std::string extension = generator.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".exe")
        return {"wine", pathToUtf8(fs::absolute(generator)), toWinePath(target, winePrefix())};
#endif
    return {pathToUtf8(fs::absolute(generator)), pathToUtf8(target)};
}

std::string windowsCommandLine(const std::vector<std::string>& argv)
{
    std::string line;
    for (const std::string& arg : argv) {
        if (!line.empty())
            line += ' ';
        if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += arg;
            continue;
        }
        line += '"';
        std::size_t backslashes = 0;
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

ProcessResult runProcess(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return {};
    const std::u16string application16 = utf8ToUtf16(argv.front());
    const std::u16string line16 = utf8ToUtf16(windowsCommandLine(argv));
    const std::wstring application(application16.begin(), application16.end());
    std::wstring line(line16.begin(), line16.end());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return {};
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return {true, static_cast<int>(code)};
}

#else

ProcessResult runProcess(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return {};
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return {};
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return {true, -1};
    }
    if (WIFSIGNALED(status))
        return {true, 128 + WTERMSIG(status)};
    return {true, WEXITSTATUS(status)};
}

#endif

} // namespace korvane
