// zedrin-cli.exe on Windows (under Wine in CI): an install in a folder with non-ASCII letters and
// blanks given as a drive path with backslashes, the stored install's cache beside the .exe or,
// where that folder is read-only, in the user's folder, which may be named in any letters.
#include "platform/code_page.h"
#include "platform/utf8_path.h"
#include "platform/windows_registry.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace fs = std::filesystem;

using platform::pathFromUtf8;
using platform::pathToUtf8;

namespace {

// A copy of the sample install below a folder whose name no single code page holds.
fs::path copySample(const TempDir& dir)
{
    const fs::path install = dir.path() / pathFromUtf8("Игра Ü ñ 游戏") / "Meridian";
    fs::create_directories(install);
    fs::copy(pathFromUtf8(sampleInstall()), install, fs::copy_options::recursive);
    return install;
}

TEST(WindowsPaths, ANonAsciiInstallLoadsThroughTheWideCommandLine)
{
    TempDir dir;
    const std::string install = pathToUtf8(copySample(dir));
    ASSERT_EQ(install.find('/'), std::string::npos) << "a native drive path: " << install;
    const CliRun copy = runCli({"--no-cache", "--install", install, "list", "ships"});
    const CliRun original = runCli({"--no-cache", "--install", sampleInstall(), "list", "ships"});
    EXPECT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(copy.out, original.out);
    EXPECT_NE(copy.err.find("status: Loading " + install + "\\Exe\\freelancer.ini\n"), std::string::npos) << copy.err;
    EXPECT_EQ(copy.err.find("Zedrin: "), std::string::npos) << copy.err;
}

// Sets the game's stored install folder for one test, and puts back what was there.
class StoredInstall {
public:
    explicit StoredInstall(const std::string& utf8Folder)
    {
        registry_.openKey(kGameKey, true);
        saved_ = registry_.readString(kValue);
        registry_.writeString(kValue, platform::utf8ToCodePage(utf8Folder, platform::systemAnsiCodePage()));
        registry_.closeKey();
    }
    ~StoredInstall()
    {
        registry_.openKey(kGameKey, true);
        if (saved_)
            registry_.writeString(kValue, *saved_);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kGameKey, kValue);
        registry_.closeKey();
    }

private:
    static constexpr const char* kGameKey = "Software\\Microsoft\\Microsoft Games\\Freelancer";
    static constexpr const char* kValue = "ZedrinIniFiles";
    platform::WindowsRegistry registry_;
    std::optional<std::string> saved_;
};

TEST(WindowsPaths, TheStoredInstallsCacheIsBesideTheExe)
{
    TempDir dir;
    const fs::path folder = dir.path() / pathFromUtf8("Программа");
    fs::create_directories(folder);
    const fs::path program = folder / "zedrin-cli.exe";
    fs::copy_file(cliProgram(), program);
    // The stored folder in the ANSI code page's letters only: the registry's narrow strings.
    const fs::path install = dir.path() / "Stored Game";
    fs::copy(pathFromUtf8(sampleInstall()), install, fs::copy_options::recursive);
    const StoredInstall stored(pathToUtf8(install));

    const CliRun first = runCli({"load"}, program);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(fs::is_regular_file(folder / "ZedrinData.bin")) << first.err;
    EXPECT_TRUE(fs::is_regular_file(folder / "ZedrinData.bin.stamp"));

    const CliRun second = runCli({"load"}, program);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second.err.find("status: Loading"), std::string::npos) << "read from the cache: " << second.err;

    // A load from the INI files replaces the cache, its fleet file and its stamp, which are there now.
    const CliRun reload = runCli({"--reload", "load"}, program);
    EXPECT_EQ(reload.status, 0) << reload.err;
    EXPECT_NE(reload.err.find("status: Saving data to " + pathToUtf8(folder / "ZedrinData.bin")), std::string::npos) << reload.err;
    EXPECT_EQ(reload.err.find("Zedrin: "), std::string::npos) << reload.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(pathToUtf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ZedrinData.bin", "ZedrinData.bin.fleet", "ZedrinData.bin.stamp", "zedrin-cli.exe"}));
}

// A Russian user named Иван: the system's code pages are 1251 and 866, and the user's own folder
// takes its name from him. The cache of an install given on the command line is written there,
// and read back on the next start.
TEST(WindowsPaths, AUserNamedInCyrillicWritesAndReadsHisCache)
{
    TempDir dir;
    const fs::path local = dir.path() / pathFromUtf8("Иван") / "AppData" / "Local";
    const ScopedLocalAppData user(local);
    const std::vector<std::pair<std::string, std::string>> russian{{"LC_ALL", "ru_RU.UTF-8"}};
    const std::vector<std::string> args{"--install", sampleInstall(), "load"};

    const CliRun first = runCli(args, {}, russian);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("status: Saving data to " + pathToUtf8(local / "zedrin") + "\\ZedrinData-"), std::string::npos)
        << first.err;
    const CliRun second = runCli(args, {}, russian);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_NE(second.err.find("status: Last configuration succesfully loaded.\n"), std::string::npos) << second.err;
}

// A program under a folder only administrators may write: the stored install's cache goes to the
// user's folder, and the next start reads it from there. The folder is made by the script that
// runs these tests (scripts/test-windows.sh), which alone can take the right away.
TEST(WindowsPaths, AReadOnlyProgramFolderKeepsTheCacheInTheUsersFolder)
{
    const char* readOnly = std::getenv("ZEDRIN_READ_ONLY_CLI");
    ASSERT_TRUE(readOnly && *readOnly) << "ZEDRIN_READ_ONLY_CLI names no zedrin-cli.exe in a read-only folder";
    const fs::path program = pathFromUtf8(readOnly);
    TempDir dir;
    const fs::path local = dir.path() / pathFromUtf8("Пользователь") / "Local";
    const ScopedLocalAppData user(local);
    const fs::path install = dir.path() / "Stored Game";
    fs::copy(pathFromUtf8(sampleInstall()), install, fs::copy_options::recursive);
    const StoredInstall stored(pathToUtf8(install));

    const CliRun first = runCli({"load"}, program);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(fs::is_regular_file(local / "zedrin" / "ZedrinData.bin")) << first.err;
    EXPECT_FALSE(fs::exists(program.parent_path() / "ZedrinData.bin"));

    const CliRun second = runCli({"load"}, program);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_NE(second.err.find("status: Reading last loaded configuration from " + pathToUtf8(local / "zedrin" / "ZedrinData.bin")),
              std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("status: Last configuration succesfully loaded.\n"), std::string::npos) << second.err;
}

} // namespace
