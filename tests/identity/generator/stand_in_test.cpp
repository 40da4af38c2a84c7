// Korvane runs the stand-in generator, a real Windows program: natively in the Windows build, through
// wine elsewhere. Its exit codes give Korvane's texts, and an existing key gives way only to a
// finished new one.
#include "identity/identity_texts.h"
#include "identity/key_file.h"
#include "identity/key_manager.h"
#include "platform/memory_registry.h"
#include "platform/process.h"
#include "platform/utf8_path.h"

#include "identity/scripted_ui.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace korvane;
using namespace korvane_texts;
using Box = ScriptedUi::Box;

namespace fs = std::filesystem;

namespace {

class StandInGenerator : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef STAND_IN_GENERATOR
        GTEST_SKIP() << "no MinGW compiler built the stand-in generator (Debian: g++-mingw-w64-x86-64-posix)";
#else
#ifndef _WIN32
        if (!platform::runProcess({"wine", "--version"}, {{}, true}).started)
            GTEST_SKIP() << "wine is not installed (Debian: apt-get install wine wine64)";
#endif
        manager_.SetGeneratorPath(STAND_IN_GENERATOR);
#endif
    }

    // Runs "Создать новый ключ" with the stand-in failing as asked ("" for none).
    void create(const std::string& typed, const std::string& failure)
    {
        const ScopedEnv fails("STAND_IN_GENERATOR_FAILS", failure);
        manager_.createClicked(typed);
    }
    fs::path file(const std::string& name) const { return folder_ / platform::pathFromUtf8(name); }

    TempDir dir_;
    // Blanks and a non-ASCII name: the target travels as one argument, in UTF-16 on Windows.
    fs::path folder_ = dir_.path() / platform::pathFromUtf8("ключи и keys");
    bool made_ = fs::create_directories(folder_);
    platform::MemoryRegistry registry_;
    ScriptedUi ui_;
    KeyManager manager_{registry_, ui_, folder_};
};

TEST_F(StandInGenerator, WritesANewKeyFileThatLoads)
{
    create("Новый", "");
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(ui_.refreshes, 1);
    const std::string key = readFile(file("Новый.reg"));
    EXPECT_TRUE(key.starts_with("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n")) << key;
    const auto values = keyFileValues(key);
    ASSERT_EQ(values.size(), 2u) << key;
    EXPECT_EQ(values[0].first, kAccountName);
    EXPECT_EQ(values[1].first, kAccountNameSig);
    EXPECT_EQ(values[1].second.size(), 32u);
}

TEST_F(StandInGenerator, ExitCodesGiveKorvanesTexts)
{
    const struct {
        const char* failure;
        std::vector<Box> boxes;
    } cases[] = {
        {"1", {{"error", kNoTargetName}}},
        {"2", {{"error", kNoGameModules}}},
        {"3", {{"error", kCannotWrite}}},
    };
    for (const auto& c : cases) {
        ui_.boxes.clear();
        create("", c.failure);
        EXPECT_EQ(ui_.boxes, c.boxes) << c.failure;
    }
}

TEST_F(StandInGenerator, AProgramThatCannotStartSaysSo)
{
    manager_.SetGeneratorPath(dir_.write("FLGenKey.exe", "MZ, but no program"));
    create("", "");
    EXPECT_EQ(ui_.boxes, (std::vector<Box>{{"message", kCreateProcessFailed}}));
    EXPECT_FALSE(fs::exists(file("NewUserKey.reg")));
}

TEST_F(StandInGenerator, AnExistingKeyGivesWayOnlyToAFinishedNewOne)
{
    const std::string old = formatKeyFile("Old pilot", "0123");
    std::ofstream(file("NewUserKey.reg"), std::ios::binary) << old;
    for (const char* failure : {"3", "2", "1"}) {
        ui_.answers = {true};
        create("", failure);
        EXPECT_EQ(readFile(file("NewUserKey.reg")), old) << failure;
        EXPECT_EQ(manager_.keyFiles(), std::vector<fs::path>{"NewUserKey.reg"}) << failure << ": no half key is left";
    }
    ui_.answers = {true};
    create("", "");
    const std::string fresh = readFile(file("NewUserKey.reg"));
    EXPECT_NE(fresh, old);
    EXPECT_EQ(keyFileValues(fresh).size(), 2u);
    EXPECT_EQ(manager_.keyFiles(), std::vector<fs::path>{"NewUserKey.reg"});
}

} // namespace
