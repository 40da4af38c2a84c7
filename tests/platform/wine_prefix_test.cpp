/*
 * Checks how a Wine prefix is found and how a running wineserver is recognised for it. The
 * server's folder is derived from the prefix's device and inode; a held lock, a process working
 * there or a socket without a lock file then counts as running. Fake servers provide those signs
 * in temporary folders, so no real Wine is needed. The last tests change environment variables and
 * put them back by hand.
 */
#include "platform/wine_prefix.h"

#include "platform/wine_server_fake.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <sys/stat.h>

using namespace platform;

namespace fs = std::filesystem;

namespace {

void touch(const fs::path& file)
{
    std::ofstream(file.string()).put('\n');
}

struct ServerFixture {
    // Declared first, because the paths below are built from it and members are initialised in
    // order.
    TempDir dir;
    fs::path prefix = dir.path() / "prefix";
    fs::path root = dir.path() / ".wine-uid";
    fs::path folder;

    ServerFixture()
    {
        // The prefix has to exist before its server folder is asked for: the name comes from its
        // device and inode, and a missing prefix gives an empty path.
        fs::create_directories(prefix);
        folder = wineServerFolder(prefix, root);
        fs::create_directories(folder);
    }
};

} // namespace

TEST(WineServer, FolderIsNamedByDeviceAndInodeOfThePrefix)
{
    TempDir dir;
    struct stat st;
    ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx", (unsigned long long)st.st_dev, (unsigned long long)st.st_ino);
    EXPECT_EQ(wineServerFolder(dir.path(), "/tmp/.wine-0"), fs::path("/tmp/.wine-0") / name);
    // Without a prefix there is no inode to build a name from, so the result is an empty path and
    // not an error.
    EXPECT_EQ(wineServerFolder(dir.path() / "missing", "/tmp/.wine-0"), fs::path());
    EXPECT_EQ(WineServerPlaces::system().uidRoot, fs::path("/tmp/.wine-" + std::to_string(::getuid())));
}

TEST(WineServer, NotRunningWithoutFolderOrWithStaleFiles)
{
    ServerFixture f;
    // Just the uid root is given, so the temporary folders stay empty and are not searched.
    EXPECT_FALSE(wineServerRunning(f.prefix, {f.dir.path() / "elsewhere"}));
    EXPECT_FALSE(wineServerRunning(f.prefix, {f.root}));
    // A server that was killed leaves its socket and an unlocked lock file.
    touch(f.folder / "lock");
    touch(f.folder / "socket");
    EXPECT_FALSE(wineServerRunning(f.prefix, {f.root}));
}

TEST(WineServer, RunningWhileAnotherProcessHoldsTheLock)
{
    ServerFixture f;
    {
        FakeWineServer server(FakeWineServer::HoldLock, f.folder / "lock");
        ASSERT_TRUE(server.started());
        EXPECT_TRUE(wineServerRunning(f.prefix, {f.root}));
    }
    EXPECT_FALSE(wineServerRunning(f.prefix, {f.root}));
}

TEST(WineServer, RunningWhileAProcessWorksInTheFolder)
{
    ServerFixture f;
    // The test puts neither lock nor socket into the folder; the process working there is the sole
    // sign.
    FakeWineServer server(FakeWineServer::WorkIn, f.folder);
    ASSERT_TRUE(server.started());
    EXPECT_TRUE(wineServerRunning(f.prefix, {f.root}));
}

TEST(WineServer, SocketWithoutLockFileCountsAsRunning)
{
    ServerFixture f;
    touch(f.folder / "socket");
    // The same socket beside an unlocked lock file is stale, as tested above. With no lock file to
    // ask, the answer errs towards running.
    EXPECT_TRUE(wineServerRunning(f.prefix, {f.root}));
}

TEST(WineServer, DebiansFolderIsNamedInThePrefix)
{
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    const fs::path temp = dir.path() / "tmp";
    // The first temporary folder is never created, so the search has to go on to the second.
    const WineServerPlaces places{dir.path() / ".wine-uid", {dir.path() / "other-tmp", temp}};
    fs::create_directories(prefix);
    const fs::path folder = wineServerFolder(prefix, temp / "wine-AbC123");
    fs::create_directories(folder);
    EXPECT_TRUE(wineServerFolders(prefix, places).empty()) << "no name in the prefix";

    // The file in the prefix holds the bare name of the folder; the search joins it to the
    // temporary folders and then adds the server-... part.
    dir.write("prefix/wineserver", "wine-AbC123");
    EXPECT_EQ(wineServerFolders(prefix, places), std::vector<fs::path>{folder});
    // A folder that is found but holds no lock or socket is not a running server.
    EXPECT_FALSE(wineServerRunning(prefix, places));
    {
        FakeWineServer server(FakeWineServer::HoldLock, folder / "lock");
        ASSERT_TRUE(server.started());
        EXPECT_TRUE(wineServerRunning(prefix, places));
    }
    EXPECT_FALSE(wineServerRunning(prefix, places));

    // Only a plain folder name counts.
    for (const char* name : {"../tmp/wine-AbC123", "/abs", "..", ""}) {
        dir.write("prefix/wineserver", name);
        EXPECT_TRUE(wineServerFolders(prefix, places).empty()) << name;
    }
}

TEST(WineServer, SystemPlacesHonourTmpdir)
{
    // The value is copied at once, as setenv() may invalidate the pointer. Afterwards old just
    // tells whether the variable was set.
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(WineServerPlaces::system().tempFolders, (std::vector<fs::path>{"/var/tmp", "/tmp"}));
    ::setenv("TMPDIR", "relative", 1);
    // A relative TMPDIR is passed over, which leaves /tmp alone.
    EXPECT_EQ(WineServerPlaces::system().tempFolders, std::vector<fs::path>{"/tmp"});
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(WinePrefix, FromEnvironmentElseHome)
{
    const char* old = std::getenv("WINEPREFIX");
    const std::string saved = old ? old : "";
    ::setenv("WINEPREFIX", "/games/prefix", 1);
    EXPECT_EQ(winePrefix(), fs::path("/games/prefix"));
    ::setenv("WINEPREFIX", "/games/prefix//", 1);
    // Slashes at the end are dropped, so both spellings give equal paths.
    EXPECT_EQ(winePrefix(), fs::path("/games/prefix"));
    ::unsetenv("WINEPREFIX");
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(winePrefix(), fs::path(home) / ".wine");
    }
    // Nothing to do otherwise: the variable was unset above.
    if (old)
        ::setenv("WINEPREFIX", saved.c_str(), 1);
}
