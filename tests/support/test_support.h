#pragma once
#include "loading/utf16_text.h"
#include "shell/message_sink.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CLexer;

// Records what the core shows, in order.
class RecordingSink : public IMessageSink {
public:
    struct Message {
        std::string text;
        MessageIcon icon;
    };
    void showMessage(const std::string& text, MessageIcon icon) override { messages.push_back({text, icon}); }
    void postStatus(const std::string& text) override { statuses.push_back(text); }

    std::vector<std::string> texts() const;

    std::vector<Message> messages;
    std::vector<std::string> statuses;
};

// A scratch folder removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file below the folder (creating its folders) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// Sets an environment variable (an empty value unsets it on Windows) for one scope, and puts it
// back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

#ifdef _WIN32
// Points the user's local application data folder (the known folder, as the registry's user shell
// folders name it) at another folder for one scope, and puts back what was there.
class ScopedLocalAppData {
public:
    explicit ScopedLocalAppData(const std::filesystem::path& folder);
    ~ScopedLocalAppData();
    ScopedLocalAppData(const ScopedLocalAppData&) = delete;
    ScopedLocalAppData& operator=(const ScopedLocalAppData&) = delete;

private:
    std::optional<std::wstring> saved_;
};
#endif

// A path written with '/' in the platform's own separators, as the loader's messages name files
// ('\\' on Windows).
std::string nativeSeparators(std::string path);

// The sample install shipped with the project.
std::string sampleInstall();

// Reads a file's bytes; fails the test when it cannot.
std::string readFile(const std::filesystem::path& path);

// UTF-16LE bytes for UTF-8 text, as resource libraries hold it.
std::string utf16le(std::string_view utf8);

// Runs an infocard conversion over markup texts (UTF-8 here, UTF-16LE as the libraries hold
// them); nullopt entries stand for ids without a resource.
using CardConversion = std::optional<std::string> (*)(std::span<const std::optional<Utf16Text>>);
std::optional<std::string> convertCards(CardConversion convert, const std::vector<std::optional<std::string>>& texts);

// Runs zedrin-cli (the build's, or a copy of it) with the given arguments; returns its exit
// status, stdout and stderr;
struct CliRun {
    int status;
    std::string out;
    std::string err;
};
// environment sets variables for it.
CliRun runCli(const std::vector<std::string>& args, const std::filesystem::path& program = {},
              const std::vector<std::pair<std::string, std::string>>& environment = {});

// The zedrin-cli this build made.
std::filesystem::path cliProgram();

// Runs a grammar over one file's text the way a loader does (create, then one lex()); call it
// again on the same grammar for the next file of a list.
void runLexer(CLexer& lexer, std::string text);
