/*
 * Gives tests their surroundings: scratch folders, environment and registry values that are put
 * back at the end of a scope, file and text helpers, and ways to run a grammar, an infocard
 * conversion or the command-line program. The scoped classes save the old value before they change
 * it, so two on the same name have to end in reverse order. runCli() sends the program's output to
 * files in a TempDir of its own and reads them back.
 */
#include "support/test_support.h"

#include "grammars/lexer.h"
#include "platform/process.h"
#include "platform/utf8_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

std::vector<std::string> RecordingSink::texts() const
{
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(m.text);
    return out;
}

TempDir::TempDir()
{
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("zedrin-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have taken rights away from the folder, and removing its contents needs them.
    // Both calls take an error code because an exception must not leave a destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const
{
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    // The stream closes on return, so the caller finds the whole content on disk.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    return file.string();
}

namespace {

void setEnv(const char* name, const std::string& value)
{
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

void unsetEnv(const char* name)
{
#ifdef _WIN32
    _putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

} // namespace

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name)
{
    // Copied before the change, as setting the variable can invalidate what getenv returned. name_
    // keeps only the pointer, so the caller's name must outlive this object.
    if (const char* old = std::getenv(name))
        saved_ = old;
    setEnv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    if (saved_)
        setEnv(name_, *saved_);
    else
        unsetEnv(name_);
}

#ifdef _WIN32
namespace {

constexpr const wchar_t* kShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const wchar_t* kLocalAppData = L"Local AppData";

void setLocalAppData(const std::wstring& folder)
{
    // The size is in bytes and counts the terminating zero: ten characters make 22 bytes.
    RegSetKeyValueW(HKEY_CURRENT_USER, kShellFolders, kLocalAppData, REG_EXPAND_SZ, folder.c_str(),
                    static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
}

} // namespace

ScopedLocalAppData::ScopedLocalAppData(const fs::path& folder)
{
    DWORD size = 0;
    // The first call asks for the size alone, the second for the text. RRF_NOEXPAND leaves parts
    // such as %USERPROFILE% as written, so the destructor puts back the same text and not its
    // expansion.
    if (RegGetValueW(HKEY_CURRENT_USER, kShellFolders, kLocalAppData, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, nullptr, &size) == ERROR_SUCCESS) {
        std::wstring value(size / sizeof(wchar_t), L'\0');
        if (RegGetValueW(HKEY_CURRENT_USER, kShellFolders, kLocalAppData, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                         nullptr, value.data(), &size) == ERROR_SUCCESS) {
            value.resize(size / sizeof(wchar_t));
            // Trailing zeros go, since setLocalAppData() counts in a terminator itself.
            while (!value.empty() && value.back() == L'\0')
                value.pop_back();
            saved_ = value;
        }
    }
    fs::create_directories(folder);
    setLocalAppData(folder.native());
}

ScopedLocalAppData::~ScopedLocalAppData()
{
    if (saved_)
        setLocalAppData(*saved_);
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kShellFolders, kLocalAppData);
}
#endif

std::string nativeSeparators(std::string path)
{
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

std::string sampleInstall()
{
    return std::string(ZEDRIN_SAMPLES_DIR) + "/Meridian";
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << platform::pathToUtf8(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string utf16le(std::string_view utf8)
{
    std::string out;
    auto unit = [&out](uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1
                                        : lead < 0xF0   ? 2
                                                        : 3;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. The bytes C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9, written as E9
        // 00.
        uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        // A character beyond 16 bits takes a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

fs::path cliProgram()
{
    return platform::pathFromUtf8(ZEDRIN_CLI_PATH);
}

CliRun runCli(const std::vector<std::string>& args, const fs::path& program,
              const std::vector<std::pair<std::string, std::string>>& environment)
{
    TempDir outputs;
    platform::ProcessOptions options;
    options.environment = environment;
    options.outputFile = outputs.path() / "out";
    options.errorFile = outputs.path() / "err";
    std::vector<std::string> argv{platform::pathToUtf8(program.empty() ? cliProgram() : program)};
    argv.insert(argv.end(), args.begin(), args.end());
    platform::ProcessResult result = platform::runProcess(argv, options);
#ifdef _WIN32
    // Wine under load now and then fails a start with ERROR_INTERNAL_ERROR (1359), a fault of the
    // test's host rather than of the program: such a start is tried once more.
    constexpr int kInternalError = 1359;
    if (!result.started && result.startError == kInternalError)
        result = platform::runProcess(argv, options);
#endif
    EXPECT_TRUE(result.started) << "cannot start " << argv.front() << " (system error " << result.startError << ")";
    // Both files are read before outputs goes out of scope and deletes them. A status of -1 stands
    // for a program that did not start.
    return {result.started ? result.exitCode : -1, readFile(options.outputFile), readFile(options.errorFile)};
}

void runLexer(CLexer& lexer, std::string text)
{
    ASSERT_TRUE(lexer.create());
    lexer.attach(text);
    while (lexer.lex() > 0) {
    }
}

std::optional<std::string> convertCards(CardConversion convert, const std::vector<std::optional<std::string>>& texts)
{
    std::vector<std::string> bytes;
    // Reserved up front so that bytes does not reallocate: the strings the Utf16Text entries are
    // made from stay in place until convert() is done.
    bytes.reserve(texts.size());
    std::vector<std::optional<Utf16Text>> markup;
    for (const auto& text : texts) {
        if (!text) {
            // The empty entry holds the place, so markup keeps the length and order of texts.
            markup.emplace_back();
            continue;
        }
        bytes.push_back(utf16le(*text));
        markup.emplace_back(Utf16Text(bytes.back()));
    }
    return convert(markup);
}
