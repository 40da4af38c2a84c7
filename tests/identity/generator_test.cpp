#include "identity/generator.h"
#include "platform/process.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace korvane;
using namespace platform;

namespace fs = std::filesystem;

namespace {

// The first bytes of a Windows program: a DOS header whose last field points at "PE\0\0".
std::string windowsProgramHeader()
{
    std::string bytes(0x48, '\0');
    bytes[0] = 'M', bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    return bytes;
}

} // namespace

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

TEST(Generator, AWindowsProgramIsKnownByItsHeaders)
{
    TempDir dir;
    const std::string program = windowsProgramHeader();
    std::string farOffset = program;
    farOffset[0x3C] = '\xFF', farOffset[0x3D] = '\xFF', farOffset[0x3E] = '\xFF', farOffset[0x3F] = '\xFF';
    const struct {
        std::string bytes;
        bool program;
    } cases[] = {
        {program, true},
        {"", false},
        {"MZ", false},                    // shorter than its DOS header
        {program.substr(0, 0x42), false}, // the PE signature cut short
        {farOffset, false},               // a signature offset past the end
        {"ZM" + program.substr(2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWindowsProgram(dir.write("gen.exe", c.bytes)), c.program) << c.bytes.size();
    EXPECT_FALSE(isWindowsProgram(dir.path() / "missing.exe"));
}

#ifndef _WIN32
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
    const ScopedEnv winePrefix("WINEPREFIX", prefix.string());

    const std::string program = windowsProgramHeader();
    const fs::path upper = dir.write("games/FLGenKey.EXE", program);
    const fs::path lower = dir.write("games/FLGenKey.exe", program);
    const auto inDriveC = generatorCommand(upper, prefix / "drive_c" / "keys" / "New Key.reg");
    const auto elsewhere = generatorCommand(lower, dir.path() / "New.reg");
    const auto notAProgram = generatorCommand(dir.write("games/Text.exe", "MZ, then text"), dir.path() / "New.reg");

    EXPECT_EQ(inDriveC, (std::vector<std::string>{"wine", upper.string(), "C:\\keys\\New Key.reg"}));
    std::string zName = "Z:" + (fs::canonical(dir.path()) / "New.reg").string();
    std::replace(zName.begin(), zName.end(), '/', '\\');
    EXPECT_EQ(elsewhere, (std::vector<std::string>{"wine", lower.string(), zName}));
    EXPECT_TRUE(notAProgram.empty()) << "wine would start, say so and exit 1";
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
#endif
