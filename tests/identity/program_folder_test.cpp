/*
 * Checks where the program keeps its files, how the generator's path is stored there and which
 * files are listed as keys. Each test works in a temporary folder, and the environment variables
 * that decide the fallback folder are set for a scope.
 */
#include "identity/program_folder.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace korvane;

namespace fs = std::filesystem;

TEST(ProgramFolder, ExecutableFolderWhenWritable)
{
    TempDir dir;
    EXPECT_EQ(resolveProgramFolder(dir.path()), dir.path());
    EXPECT_TRUE(fs::is_empty(dir.path())) << "the write probe is removed";
}

TEST(ProgramFolder, UserDataFolderOtherwise)
{
    TempDir dir;
    // A regular file stands where a folder is expected. Nothing can be created below it, even by
    // root, who could still write to a read-only folder.
    const fs::path notAFolder = dir.write("bin/korvane", "");
#ifdef _WIN32
    const ScopedLocalAppData data(dir.path() / "local");
    EXPECT_EQ(resolveProgramFolder(notAFolder), dir.path() / "local" / "Korvane");
    EXPECT_TRUE(fs::is_directory(dir.path() / "local" / "Korvane"));
#else
    {
        ScopedEnv data("XDG_DATA_HOME", (dir.path() / "xdg").string());
        EXPECT_EQ(resolveProgramFolder(notAFolder), dir.path() / "xdg" / "korvane");
        EXPECT_TRUE(fs::is_directory(dir.path() / "xdg" / "korvane"));
    }
    // An empty XDG_DATA_HOME counts as unset, so the path is built from HOME.
    ScopedEnv noData("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", (dir.path() / "home").string());
    EXPECT_EQ(resolveProgramFolder(dir.path() / "missing"), dir.path() / "home" / ".local" / "share" / "korvane");
#endif
}

TEST(Settings, FirstLineIsTheGeneratorPath)
{
    TempDir dir;
    EXPECT_EQ(readGeneratorPath(dir.path() / "KVN.INI"), fs::path());
    EXPECT_EQ(readGeneratorPath(dir.write("KVN.INI", "")), fs::path());
    EXPECT_EQ(readGeneratorPath(dir.write("KVN.INI", "C:\\Games\\FLGenKey.exe\r\nsecond line\r\n")),
              fs::path("C:\\Games\\FLGenKey.exe"));

    const fs::path generator = dir.path() / "tools dir" / "FLGenKey.exe";
    writeGeneratorPath(dir.path() / "KVN.INI", generator);
    EXPECT_EQ(readFile((dir.path() / "KVN.INI").string()), generator.string() + "\r\n");
    EXPECT_EQ(readGeneratorPath(dir.path() / "KVN.INI"), generator);
}

TEST(KeyFileList, RegFilesInAnyCaseSortedIgnoringCase)
{
    TempDir dir;
    for (const char* name : {"b.reg", "A.REG", "c.Reg", "notes.txt", "reg", "d.reg.bak"})
        dir.write(name, "");
    // A folder is left out even though its name ends in .reg.
    fs::create_directory(dir.path() / "folder.reg");
    EXPECT_EQ(listKeyFiles(dir.path()), (std::vector<fs::path>{"A.REG", "b.reg", "c.Reg"}));
    EXPECT_TRUE(listKeyFiles(dir.path() / "missing").empty());
}
