/*
 * Checks how game paths are built and then found on disk. The first tests work on strings alone:
 * the data folder, the trimmed install folder, the separator and joined paths. The others create
 * real files and look them up through resolvePath or a CPathResolver, with and without its memory
 * of folders. Which of these are built depends on the platform, because file systems that ignore
 * case and drive letters need different checks.
 */
#include "loading/install_paths.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

TEST(InstallPaths, DataFolderRules)
{
    // The data path is taken relative to the Exe folder: "..\\data" cancels Exe and gives
    // /games/fl/data/, while "moddata" stays below it. A second ".." has nothing left to cancel
    // within the install and is kept, as in /games/fl/../shared/. An empty path falls back to Data
    // beside Exe.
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
    // The root consists of nothing but a separator, so trimming must stop before it becomes an
    // empty path.
    EXPECT_EQ(trimInstallDir("/"), "/");
    // A backslash in the path decides the separator on either platform; without one the platform's
    // own is used.
    EXPECT_EQ(separatorFor("C:\\Games"), '\\');
#ifdef _WIN32
    EXPECT_EQ(separatorFor("/games"), '\\') << "the platform's own";
#else
    EXPECT_EQ(separatorFor("/games"), '/');
#endif
    EXPECT_EQ(joinGamePath("/d/", "universe\\systems\\mx01\\mx01.ini", '/'), "/d/universe/systems/mx01/mx01.ini");
}

// Names found ignoring case and trailing blanks and dots on a file system that keeps them apart;
// Windows' own file systems find them themselves.
#ifndef _WIN32
TEST(InstallPaths, ResolvesEveryComponentIgnoringCase)
{
    TempDir dir;
    const std::string file = dir.write("DATA/Universe/SYSTEMS/Mx01/mx01.INI", "x");
    EXPECT_EQ(resolvePath(dir.str() + "/data/universe/systems/mx01/mx01.ini"), file);
    // Backslashes separate components here too, and the result has the spelling on disk, not the
    // one asked for.
    EXPECT_EQ(resolvePath(dir.str() + "\\Data\\UNIVERSE\\systems\\MX01\\Mx01.ini"), file);
    EXPECT_EQ(resolvePath(dir.str() + "/data/universe/missing.ini"), std::nullopt);
}

TEST(InstallPaths, AResolverFindsWhatResolvePathFinds)
{
    TempDir dir;
    // These two files differ only in case. "Goods.INI" sorts before "goods.ini" because capitals
    // have the smaller character codes, so "GOODS.ini", which matches neither exactly, must give
    // the first.
    const std::string lower = dir.write("DATA/Equipment/goods.ini", "x");
    const std::string exact = dir.write("DATA/Equipment/Goods.INI", "x");
    const std::string other = dir.write("DATA/Equipment/Market.ini", "x");
    // Remembering folders may only save work: both settings have to give the same answers.
    for (bool remember : {false, true}) {
        CPathResolver paths;
        paths.remember(remember);
        // The exact name first, else the smallest of the names that differ only in case.
        EXPECT_EQ(paths.resolve(dir.str() + "/data/equipment/Goods.INI"), exact) << remember;
        EXPECT_EQ(paths.resolve(dir.str() + "/data/equipment/GOODS.ini"), resolvePath(dir.str() + "/data/equipment/GOODS.ini"));
        EXPECT_EQ(paths.resolve(dir.str() + "/data/equipment/GOODS.ini"), exact) << remember;
        EXPECT_EQ(paths.resolve(dir.str() + "\\Data\\EQUIPMENT\\market.ini. "), other) << remember;
        EXPECT_EQ(paths.resolve(dir.str() + "/data/equipment/missing.ini"), std::nullopt) << remember;
        EXPECT_EQ(paths.resolve(dir.str() + "/data/missing/goods.ini"), std::nullopt) << remember;
    }
    // Asked for by its exact name, the lower-case file wins although the other one sorts first.
    EXPECT_EQ(resolvePath(dir.str() + "/data/equipment/goods.ini"), lower);
}

TEST(InstallPaths, AResolverRemembersFoldersUntilToldToForget)
{
    TempDir dir;
    dir.write("DATA/a.ini", "x");
    CPathResolver paths;
    paths.remember(true);
    // This lookup is what makes the resolver list the DATA folder before B.ini exists. Without it
    // the next lookup would list the folder afresh and find the new file.
    ASSERT_TRUE(paths.resolve(dir.str() + "/data/a.ini"));
    const std::string added = dir.write("DATA/B.ini", "x");
    // The folder was listed before the file came: a load sees the install as it was at its start.
    EXPECT_EQ(paths.resolve(dir.str() + "/data/b.ini"), std::nullopt);
    paths.remember(true); // the next load lists afresh
    EXPECT_EQ(paths.resolve(dir.str() + "/data/b.ini"), added);
    // With remembering off, the listing made a moment ago must not hide a file added after it.
    paths.remember(false);
    const std::string later = dir.write("DATA/C.ini", "x");
    EXPECT_EQ(paths.resolve(dir.str() + "/data/c.ini"), later);
}

TEST(InstallPaths, TrailingBlanksAndDotsDoNotCount)
{
    TempDir dir;
    const std::string dll = dir.write("EXE/Infocards.dll", "x");
    EXPECT_EQ(resolvePath(dir.str() + "/exe/infocards.dll "), dll);
    // The rule holds for folders in the middle of a path as well as for the last name.
    EXPECT_EQ(resolvePath(dir.str() + "/exe./infocards.dll"), dll);
}

#endif

#ifdef _WIN32
TEST(InstallPaths, ADrivesRootStartsEveryResolution)
{
    TempDir dir;
    dir.write("EXE/Freelancer.ini", "x");
    const std::string native = dir.str();
    // The checks below mean something only for a path that starts with a drive, such as "C:\\", so
    // any other temporary folder stops the test here.
    ASSERT_TRUE(native.size() > 3 && native[1] == ':' && native[2] == '\\') << native;
    std::string forward = native;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    // The drive letter is lowered too, so the second form differs from the native one in
    // separators and case. The cast to unsigned char is needed because tolower is undefined for
    // negative values.
    forward[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(forward[0])));
    for (bool remember : {false, true}) {
        CPathResolver paths;
        paths.remember(remember);
        for (const std::string& path : {native + "\\exe\\FREELANCER.INI", forward + "/Exe/freelancer.ini"}) {
            const auto found = paths.resolve(path);
            ASSERT_TRUE(found) << path << " " << remember;
            // The spelling of the result is left open; it only has to name an existing file.
            EXPECT_TRUE(std::filesystem::is_regular_file(*found)) << *found;
        }
        EXPECT_EQ(paths.resolve(native + "\\exe\\missing.ini"), std::nullopt);
    }
}
#else
// "C:\\games" is looked up as drive_c/Games below the folder in WINEPREFIX, ignoring case from
// there on. The prefix holds nothing for D:, so the same path on that drive is not found.
TEST(InstallPaths, DrivePathsMapIntoTheWinePrefix)
{
    TempDir prefix;
    const std::string file = prefix.write("drive_c/Games/Freelancer/EXE/freelancer.ini", "x");
    const ScopedEnv winePrefix("WINEPREFIX", prefix.str());
    EXPECT_EQ(resolvePath("C:\\games\\freelancer\\exe\\FREELANCER.INI"), file);
    EXPECT_EQ(resolvePath("D:\\games\\freelancer\\exe\\freelancer.ini"), std::nullopt);
}
#endif

} // namespace
