// zedrin-cli.exe on Windows (under Wine in CI): an install in a folder with non-ASCII letters and
// blanks given as a drive path with backslashes, and the stored install's cache beside the .exe.
#include "platform/code_page.h"
#include "platform/utf8_path.h"
#include "platform/windows_registry.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    // A load from the INI files replaces the cache and its stamp, which are there now.
    const CliRun reload = runCli({"--reload", "load"}, program);
    EXPECT_EQ(reload.status, 0) << reload.err;
    EXPECT_NE(reload.err.find("status: Saving data to " + pathToUtf8(folder / "ZedrinData.bin")), std::string::npos) << reload.err;
    EXPECT_EQ(reload.err.find("Zedrin: "), std::string::npos) << reload.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(pathToUtf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ZedrinData.bin", "ZedrinData.bin.stamp", "zedrin-cli.exe"}));
}

} // namespace
