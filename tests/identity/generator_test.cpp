#include "identity/generator.h"
#include "platform/process.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace korvane;
using namespace platform;

namespace fs = std::filesystem;

TEST(Generator, WindowsCommandLineSplitsBackIntoTheSameArguments)
{
    const struct {
        std::vector<std::string> argv;
        const char* line;
    } cases[] = {
        {{"C:\\Tools\\FLGenKey.exe", "C:\\Keys\\New.reg"}, "C:\\Tools\\FLGenKey.exe C:\\Keys\\New.reg"},
        {{"C:\\Program Files\\FLGenKey.exe", "C:\\My Keys\\New.reg"},
         "\"C:\\Program Files\\FLGenKey.exe\" \"C:\\My Keys\\New.reg\""},
        {{"gen", ""}, "gen \"\""},
        {{"gen", "say \"hi\""}, "gen \"say \\\"hi\\\"\""},
        {{"gen", "C:\\dir with blank\\"}, "gen \"C:\\dir with blank\\\\\""},
        {{"gen", "a\\\\\"b"}, "gen \"a\\\\\\\\\\\"b\""},
        {{"gen", "a\\b c"}, "gen \"a\\b c\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsCommandLine(c.argv), c.line);
}

TEST(Generator, NativeProgramGetsTheTargetAsItsOneArgument)
{
    EXPECT_EQ(generatorCommand("/opt/gen/flgenkey", "/home/u/keys/a b.reg"),
              (std::vector<std::string>{"/opt/gen/flgenkey", "/home/u/keys/a b.reg"}));
}

TEST(Generator, WindowsProgramRunsThroughWineWithTheTargetsWindowsName)
{
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    fs::create_directories(prefix / "dosdevices");
    fs::create_directories(prefix / "drive_c" / "keys");
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    fs::create_directory_symlink("/", prefix / "dosdevices" / "z:");
    const char* old = std::getenv("WINEPREFIX");
    const std::string saved = old ? old : "";
    ::setenv("WINEPREFIX", prefix.c_str(), 1);

    const auto inDriveC = generatorCommand("/games/FLGenKey.EXE", prefix / "drive_c" / "keys" / "New Key.reg");
    const auto elsewhere = generatorCommand("/games/FLGenKey.exe", dir.path() / "New.reg");

    if (old)
        ::setenv("WINEPREFIX", saved.c_str(), 1);
    else
        ::unsetenv("WINEPREFIX");
    EXPECT_EQ(inDriveC, (std::vector<std::string>{"wine", "/games/FLGenKey.EXE", "C:\\keys\\New Key.reg"}));
    std::string zName = "Z:" + (fs::canonical(dir.path()) / "New.reg").string();
    std::replace(zName.begin(), zName.end(), '/', '\\');
    EXPECT_EQ(elsewhere, (std::vector<std::string>{"wine", "/games/FLGenKey.exe", zName}));
}

TEST(Generator, ProcessExitCodeAndStartFailure)
{
    EXPECT_EQ(runProcess({"sh", "-c", "exit 7"}).exitCode, 7);
    EXPECT_TRUE(runProcess({"sh", "-c", "exit 0"}).started);
    EXPECT_EQ(runProcess({"sh", "-c", "kill -9 $$"}).exitCode, 128 + 9);
    EXPECT_FALSE(runProcess({"/nonexistent/generator", "x"}).started);
    TempDir dir;
    EXPECT_FALSE(runProcess({dir.write("not-executable.sh", "#!/bin/sh\nexit 1\n"), "x"}).started);
}
