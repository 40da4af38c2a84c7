#include "loading/install_paths.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(InstallPaths, DataFolderRules)
{
    struct Case {
        const char* dataPath;
        const char* expected;
    } cases[] = {
        {"", "/games/fl/Data/"},
        {"..\\data", "/games/fl/data/"},
        {"..\\mods\\data", "/games/fl/mods/data/"},
        {"..", "/games/fl/"},
        {"moddata", "/games/fl/Exe/moddata/"},
        {"..\\..\\shared", "/games/fl/../shared/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataDirFor("/games/fl", c.dataPath, '/'), c.expected) << c.dataPath;
    EXPECT_EQ(dataDirFor("C:\\Games\\FL", "..\\data", '\\'), "C:\\Games\\FL\\data\\");
}

TEST(InstallPaths, InstallFolderKeepsTheUsersFormWithoutTrailingSeparators)
{
    EXPECT_EQ(trimInstallDir("samples/Meridian/"), "samples/Meridian");
    EXPECT_EQ(trimInstallDir("C:\\Games\\FL\\"), "C:\\Games\\FL");
    EXPECT_EQ(trimInstallDir("/"), "/");
    EXPECT_EQ(separatorFor("C:\\Games"), '\\');
    EXPECT_EQ(separatorFor("/games"), '/');
    EXPECT_EQ(joinGamePath("/d/", "universe\\systems\\mx01\\mx01.ini", '/'), "/d/universe/systems/mx01/mx01.ini");
}

TEST(InstallPaths, ResolvesEveryComponentIgnoringCase)
{
    TempDir dir;
    const std::string file = dir.write("DATA/Universe/SYSTEMS/Mx01/mx01.INI", "x");
    EXPECT_EQ(resolvePath(dir.str() + "/data/universe/systems/mx01/mx01.ini"), file);
    EXPECT_EQ(resolvePath(dir.str() + "\\Data\\UNIVERSE\\systems\\MX01\\Mx01.ini"), file);
    EXPECT_EQ(resolvePath(dir.str() + "/data/universe/missing.ini"), std::nullopt);
}

TEST(InstallPaths, TrailingBlanksAndDotsDoNotCount)
{
    TempDir dir;
    const std::string dll = dir.write("EXE/Infocards.dll", "x");
    EXPECT_EQ(resolvePath(dir.str() + "/exe/infocards.dll "), dll);
    EXPECT_EQ(resolvePath(dir.str() + "/exe./infocards.dll"), dll);
}

TEST(InstallPaths, DrivePathsMapIntoTheWinePrefix)
{
    TempDir prefix;
    const std::string file = prefix.write("drive_c/Games/Freelancer/EXE/freelancer.ini", "x");
    const char* old = std::getenv("WINEPREFIX");
    const std::string saved = old ? old : "";
    setenv("WINEPREFIX", prefix.str().c_str(), 1);
    EXPECT_EQ(resolvePath("C:\\games\\freelancer\\exe\\FREELANCER.INI"), file);
    EXPECT_EQ(resolvePath("D:\\games\\freelancer\\exe\\freelancer.ini"), std::nullopt);
    if (old)
        setenv("WINEPREFIX", saved.c_str(), 1);
    else
        unsetenv("WINEPREFIX");
}

} // namespace
