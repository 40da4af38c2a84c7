/*
 * Checks when a start may use the cached game data and when it must read the INI files again. A
 * load with the reload argument set to true reads the install and writes the cache and, beside it,
 * a stamp of what was read. The tests then change the install, the cache or the stamp, start again
 * without reload and tell from the status lines in the sink which way the data came. The order
 * matters: load first, then change, then start. The last tests exercise the stamp's encoding and
 * the choice of cache file directly.
 */
#include "loading/cache_paths.h"
#include "loading/cache_stamp.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// A small install and its cache; every start goes through Load as the programs call it.
class Stamp : public testing::Test {
protected:
    // The cache path is set before any load, so that cache and stamp land in the temporary folder
    // and not in the user's own cache.
    void SetUp() override
    {
        makeInstall("game");
        install = dir.str() + nativeSeparators("/game");
        tools.setSink(&sink);
        tools.cachePath = dir.str() + nativeSeparators("/ZedrinData.bin");
        stampPath = tools.cachePath + ".stamp";
    }

    void makeInstall(const std::string& name) const
    {
        // The INI names a library that does not exist and spells the guns file in another case
        // than the disk does. A load must therefore cope with an absent file and find names
        // regardless of case, and the stamp has to record both.
        dir.write(name + nativeSeparators("/EXE/freelancer.ini"), "[Resources]\ndll = names.dll\n[Data]\nequipment = equipment\\guns.ini\n");
        dir.write(name + nativeSeparators("/DATA/EQUIPMENT/Guns.ini"), "[Gun]\nnickname = gun_a\n");
        dir.write(name + nativeSeparators("/DATA/MISSIONS/empathy.ini"), "");
        dir.write(name + nativeSeparators("/DATA/MISSIONS/mbases.ini"), "");
    }

    bool posted(const std::string& text) const
    {
        return std::count(sink.statuses.begin(), sink.statuses.end(), text) > 0;
    }
    // The status shows the path as it was asked for, hence "Exe" here although the folder on disk
    // is "EXE".
    bool readIniFiles() const { return posted("Loading " + install + nativeSeparators("/Exe/freelancer.ini")); }
    // Both halves are needed: a start that read the INI files does not count as cached, even if it
    // also posted the cache's line.
    bool startedFromCache() const { return posted("Last configuration succesfully loaded.") && !readIniFiles(); }

    // A start without Reload, from a fresh sink.
    bool start(const std::string& folder)
    {
        // Assigning in place empties the sink while its address, which the tools were given in
        // SetUp, stays the same.
        sink = {};
        return tools.Load(folder.c_str(), false);
    }
    // Uses the current value of install, so a test can point the fixture at another folder by
    // assigning that field.
    bool start() { return start(install); }

    TempDir dir;
    std::string install;
    std::string stampPath;
    CGameData store;
    // Must stay below store, since members are built in the order of declaration and the tools are
    // constructed from it.
    CTools tools{store};
    RecordingSink sink;
};

TEST_F(Stamp, AStartWhileNothingChangedReadsTheCache)
{
    // Writes the cache and stamp that the following start relies on.
    ASSERT_TRUE(tools.Load(install.c_str(), true));
    ASSERT_TRUE(fs::exists(stampPath));
    EXPECT_TRUE(start());
    EXPECT_TRUE(startedFromCache()) << testing::PrintToString(sink.statuses);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Stamp, AChangedFileMakesTheNextStartReadTheIniFilesAndRewriteTheCache)
{
    const std::string guns = install + nativeSeparators("/DATA/EQUIPMENT/Guns.ini");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The new text is 24 bytes against 23, so the size alone gives it away. The second case leaves
    // the contents alone and moves only the time. The third creates a file that the load looked
    // for and did not find, so absence has to be stamped too.
    const Case cases[] = {
        {"size", [&] { dir.write("game/DATA/EQUIPMENT/Guns.ini", "[Gun]\nnickname = gun_b\n\n"); }},
        {"time", [&] { fs::last_write_time(guns, fs::last_write_time(guns) + std::chrono::seconds(1)); }},
        {"a library that appears", [&] { dir.write("game/EXE/names.dll", "MZ"); }},
    };
    for (const Case& c : cases) {
        // A full load opens each round, so edits left by the previous case become the new baseline
        // and the count of changed files stays at one.
        ASSERT_TRUE(tools.Load(install.c_str(), true)) << c.what;
        const std::string before = readFile(stampPath);
        c.change();
        EXPECT_TRUE(start()) << c.what;
        EXPECT_TRUE(posted("Game files changed since the cache was written: 1 files; reading the INI files."))
            << c.what << testing::PrintToString(sink.statuses);
        EXPECT_TRUE(readIniFiles()) << c.what;
        EXPECT_NE(readFile(stampPath), before) << c.what;
        // The start before has renewed cache and stamp, so a second one finds nothing changed and
        // uses the cache.
        EXPECT_TRUE(start()) << c.what;
        EXPECT_TRUE(startedFromCache()) << c.what << testing::PrintToString(sink.statuses);
        // Removing a file that is not there just returns false, so this does no harm after the
        // cases that never made the library.
        fs::remove(install + nativeSeparators("/EXE/names.dll"));
    }
}

#ifndef _WIN32
// A name added in a folder the load listed, differing only in case from what it found there, is
// what a new load reads (the exact name wins): the start reads the INI files. A name that no
// lookup gives does not count. Folders made just now (whose time cannot show a change within
// the same tick) and folders settled long ago (whose time shows it) alike.
TEST_F(Stamp, ANameAddedBesideAStampedOneMakesTheStartReadTheIniFiles)
{
    struct Case {
        const char* added;
        bool readsIniFiles;
    };
    // The INI asks for equipment\guns.ini. A new guns.ini beside Guns.ini, or a whole new folder
    // spelled equipment, matches that spelling better than what was stamped; nothing asks for
    // notes.txt.
    const Case cases[] = {
        {"game/DATA/EQUIPMENT/notes.txt", false},
        {"game/DATA/EQUIPMENT/guns.ini", true},
        {"game/DATA/equipment/guns.ini", true},
    };
    for (const bool settled : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.added) + (settled ? ", settled" : "");
            if (settled) {
                // Done before the load so that the stamp records the old times. Adding a file
                // afterwards moves the folder's time by about an hour, which even a coarse clock
                // shows.
                const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
                for (const auto& entry : fs::recursive_directory_iterator(install))
                    if (entry.is_directory())
                        fs::last_write_time(entry.path(), past);
            }
            ASSERT_TRUE(tools.Load(install.c_str(), true)) << what;
            dir.write(c.added, "[Gun]\nnickname = gun_b\n");
            EXPECT_TRUE(start()) << what;
            EXPECT_EQ(readIniFiles(), c.readsIniFiles) << what << testing::PrintToString(sink.statuses);
            if (c.readsIniFiles) {
                EXPECT_TRUE(posted("Game files changed since the cache was written: 1 files; reading the INI files."))
                    << what << testing::PrintToString(sink.statuses);
                // Finding the new gun and not the old one proves that the added file was read
                // instead of the stamped one, not merely that a reload took place.
                EXPECT_NE(store.goods.lookup("gun_b"), nullptr) << what;
                EXPECT_EQ(store.goods.lookup("gun_a"), nullptr) << what;
            }
            fs::remove(dir.str() + "/" + c.added);
            // Removes a folder only when it is empty, which is why the added file goes first. On a
            // case-sensitive disk it exists only in the last case.
            fs::remove(install + "/DATA/equipment");
        }
    }
}
#endif

TEST_F(Stamp, AStampNamingAFileThatIsGoneTriggersALoad)
{
    ASSERT_TRUE(tools.Load(install.c_str(), true));
    fs::remove(install + nativeSeparators("/DATA/EQUIPMENT/Guns.ini"));
    // The INI still names the missing file, so reading it again fails and the failure is reported.
    // The cache must not hide the loss by serving the old data.
    EXPECT_FALSE(start());
    EXPECT_TRUE(posted("Game files changed since the cache was written: 1 files; reading the INI files."));
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"Failed to parse " + install + nativeSeparators("/Data/equipment/guns.ini")});
}

TEST_F(Stamp, ACacheWithoutAStampIsReadAsBefore)
{
    ASSERT_TRUE(tools.Load(install.c_str(), true));
    fs::remove(stampPath);
    // Changes the install so that the outcome tells the sources apart: gun_a can now come only
    // from the cache.
    dir.write("game/DATA/EQUIPMENT/Guns.ini", "[Gun]\nnickname = gun_b\n");
    EXPECT_TRUE(start());
    EXPECT_TRUE(startedFromCache());
    EXPECT_NE(store.goods.lookup("gun_a"), nullptr); // what the cache holds, unchecked
}

TEST_F(Stamp, ACacheOfAnotherInstallIsNotUsed)
{
    makeInstall("other");
    const std::string other = dir.str() + nativeSeparators("/other");
    // Both installs share one cache path here, so this load leaves a cache that belongs to the
    // other folder.
    ASSERT_TRUE(tools.Load(other.c_str(), true));
    EXPECT_TRUE(start());
    EXPECT_TRUE(posted("The cache was written for another install (" + fs::canonical(other).string() +
                       "); reading the INI files."))
        << testing::PrintToString(sink.statuses);
    EXPECT_TRUE(readIniFiles());
    // The same folder written another way is the same install.
    EXPECT_TRUE(start(install + nativeSeparators("/")));
    EXPECT_TRUE(startedFromCache()) << testing::PrintToString(sink.statuses);
}

TEST_F(Stamp, AStampThatCannotBeReadOrACacheThatDoesNotMatchItReadsTheIniFiles)
{
    struct Case {
        std::function<void()> spoil;
        const char* status;
    };
    // The first case replaces the stamp with a few bytes that do not form a complete one. The
    // second leaves the stamp intact and makes the cache one byte longer than it records.
    const Case cases[] = {
        {[&] { dir.write("ZedrinData.bin.stamp", "ZedrinStamp"); }, "The cache's stamp cannot be read; reading the INI files."},
        {[&] { dir.write("ZedrinData.bin", readFile(tools.cachePath) + '\0'); },
         "The cache file does not match its stamp; reading the INI files."},
    };
    for (const Case& c : cases) {
        // Writes cache and stamp anew, which also repairs what the previous case spoiled.
        ASSERT_TRUE(tools.Load(install.c_str(), true));
        c.spoil();
        EXPECT_TRUE(start());
        EXPECT_TRUE(posted(c.status)) << c.status << testing::PrintToString(sink.statuses);
        EXPECT_TRUE(readIniFiles()) << c.status;
        EXPECT_TRUE(sink.messages.empty()) << c.status;
    }
}

// A failed load still writes its cache, but marks it: the next start reads the INI files again and
// shows the same messages until the install is fixed.
TEST_F(Stamp, AFailedLoadsCacheIsReadAgainFromTheIniFiles)
{
    dir.write("game/EXE/freelancer.ini", "[Data]\nships = ships\\missing.ini\n");
    const std::vector<std::string> failure{"Failed to parse " + install + nativeSeparators("/Data/ships/missing.ini")};
    ASSERT_FALSE(tools.Load(install.c_str(), true));
    EXPECT_EQ(sink.texts(), failure);
    ASSERT_TRUE(fs::exists(tools.cachePath));
    // Twice, because the failed start writes its cache again and has to mark that one as well;
    // with a lost mark the second round would load from the cache without a message.
    for (int again = 0; again < 2; ++again) {
        EXPECT_FALSE(start());
        EXPECT_TRUE(posted("The last load from the INI files failed; reading them again.")) << again;
        EXPECT_EQ(sink.texts(), failure) << again;
    }
    dir.write("game/DATA/SHIPS/missing.ini", "");
    // The mark still forces the INI files to be read. This time they load, so the cache written
    // now is unmarked and the next start can use it.
    EXPECT_TRUE(start());
    EXPECT_TRUE(start());
    EXPECT_TRUE(startedFromCache());
}

// The INI load lets the later record own a nickname; a start from the cache, which enters its
// records kind by kind, would give it to another. Such a cache is marked and not used.
TEST_F(Stamp, NicknamesDefinedTwiceAreNotLeftToTheCache)
{
    dir.write("game/EXE/freelancer.ini",
              "[Data]\nequipment = equipment\\guns.ini\nequipment = equipment\\goods.ini\n");
    // The second gun sets its nickname twice and holds both names. Its gun_a takes the name from
    // the first gun, the first clash; the commodity then takes gun_b from it, the second. Clashes
    // are kept in the order they arise.
    dir.write("game/DATA/EQUIPMENT/Guns.ini", "[Gun]\nnickname = gun_a\n[Gun]\nnickname = gun_b\nnickname = gun_a\n");
    dir.write("game/DATA/EQUIPMENT/Goods.ini", "[Commodity]\nnickname = gun_b\n");
    ASSERT_TRUE(tools.Load(install.c_str(), true));
    ASSERT_EQ(store.clashes.size(), 2u);
    EXPECT_STREQ(store.clashes[0].nickname, "gun_a");
    EXPECT_STREQ(store.clashes[0].earlierKind, "gun");
    EXPECT_STREQ(store.clashes[0].laterKind, "gun");
    EXPECT_STREQ(store.clashes[1].nickname, "gun_b");
    EXPECT_STREQ(store.clashes[1].earlierKind, "gun");
    EXPECT_STREQ(store.clashes[1].laterKind, "commodity");

    EXPECT_TRUE(start());
    EXPECT_TRUE(posted("Some nicknames are defined twice, which the cache cannot reproduce; reading the INI files."));
    EXPECT_TRUE(readIniFiles());
    // The commodity was read last, so it owns the name after the INI files are read again.
    EXPECT_EQ((*store.goods.lookup("gun_b"))->kind, KIND_COMMODITY);
}

// Sound installs define each nickname once, so their starts stay from the cache.
TEST_F(Stamp, TheSampleInstallDefinesEveryNicknameOnce)
{
    // The status checks build their text from this field, so it has to be changed before anything
    // is loaded.
    install = sampleInstall();
    ASSERT_TRUE(tools.Load(install.c_str(), true));
    EXPECT_TRUE(store.clashes.empty());
    EXPECT_TRUE(start());
    EXPECT_TRUE(startedFromCache());
}

// A stamp must survive encoding and decoding unchanged, and anything shorter or longer than the
// exact bytes must be refused, so that a half-written stamp is never taken for a valid one.
TEST_F(Stamp, StampsReadBackAndRefuseEveryCut)
{
    CacheStamp stamp;
    stamp.install = "/games/freelancer";
    stamp.flags = CacheStamp::LoadFailed;
    stamp.cacheLength = 1234;
    stamp.cacheChecksum = 0x0123456789abcdefULL;
    // Covers a file that exists, with a negative time, and one that was looked for and not found.
    // The empty state has to come back empty and not as a zero size and time.
    stamp.files = {{"/games/freelancer/EXE/freelancer.ini", "C:\\game\\exe\\freelancer.ini", FileState{10, -5}},
                   {"C:\\missing.ini", "C:\\missing.ini", std::nullopt}};
    stamp.folders = {{"/games/freelancer/EXE", FileState{4096, 7}}, {"/games/freelancer/DATA", std::nullopt}};
    const std::string bytes = encodeStamp(stamp);
    const auto back = decodeStamp(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->install, stamp.install);
    EXPECT_EQ(back->flags, stamp.flags);
    EXPECT_EQ(back->cacheLength, stamp.cacheLength);
    EXPECT_EQ(back->cacheChecksum, stamp.cacheChecksum);
    ASSERT_EQ(back->files.size(), 2u);
    EXPECT_EQ(back->files[0].path, stamp.files[0].path);
    EXPECT_EQ(back->files[0].lookedFor, stamp.files[0].lookedFor);
    EXPECT_EQ(back->files[0].state, stamp.files[0].state);
    EXPECT_FALSE(back->files[1].state);
    ASSERT_EQ(back->folders.size(), 2u);
    EXPECT_EQ(back->folders[0].path, stamp.folders[0].path);
    EXPECT_EQ(back->folders[0].state, stamp.folders[0].state);
    EXPECT_FALSE(back->folders[1].state);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(decodeStamp(bytes.substr(0, cut))) << cut;
    // One surplus byte is enough for a refusal: the decoder has to use up its input exactly.
    EXPECT_FALSE(decodeStamp(bytes + 'x'));
}

#ifndef _WIN32
TEST_F(Stamp, EachInstallHasACacheFileOfItsOwn)
{
    makeInstall("other");
    const std::string other = dir.str() + nativeSeparators("/other");
    const ScopedEnv cacheHome("XDG_CACHE_HOME", dir.str() + nativeSeparators("/cache"));
    EXPECT_EQ(userCacheFolder(), dir.str() + nativeSeparators("/cache/zedrin/"));
    // When the install is the same as the one given second, the default cache file is used. The
    // trailing separator shows that folders are compared, not strings.
    EXPECT_EQ(cacheFileFor(install, install + nativeSeparators("/")), defaultCacheFile());
    const std::string mine = cacheFileFor(install, other);
    // A search backwards from position 0 can match only at the start, so this checks that the path
    // begins with the user's cache folder.
    EXPECT_EQ(mine.rfind(userCacheFolder(), 0), 0u) << mine;
    EXPECT_NE(mine.find("game"), std::string::npos) << mine;
    EXPECT_NE(mine, cacheFileFor(other, install));
    // The detour through EXE leads back to the same folder, so it must give the same file name;
    // otherwise one install could end up with several caches.
    EXPECT_EQ(mine, cacheFileFor(install + nativeSeparators("/EXE/.."), other));
}
#endif

} // namespace
