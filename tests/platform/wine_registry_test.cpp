/*
 * Checks reading and changing a Wine prefix's registry in two ways. With no wineserver running,
 * openKey() loads user.reg, writeString() collects changes and closeKey() writes them back,
 * leaving the neighbouring keys byte for byte as they were. With a server running, the file is
 * left alone: values are read through "wine reg export" and written through "wine reg add", here
 * played by shell scripts. Most tests compare the whole file afterwards.
 */
#include "platform/wine_prefix.h"
#include "platform/wine_registry.h"

#include "platform/wine_server_fake.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace platform;

namespace fs = std::filesystem;

namespace {

// The game's identity key and values, the key these tests change.
constexpr const char* kIdentityKey = "Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0";
constexpr const char* kAccountName = "MPAccountName";
constexpr const char* kAccountNameSig = "MPAccountNameSig";

// 2024-01-17 21:20:00 UTC in Windows file time.
constexpr uint64_t kNow = 133500000000000000ULL;
// kNow in Unix seconds: 133500000000000000 / 10000000 - 11644473600 = 1705526400. The bracket at
// the start closes the key name that gameKey() puts before it.
constexpr const char* kNowHeader = "] 1705526400";
// kNow itself in hexadecimal, in units of 100 nanoseconds.
constexpr const char* kNowTime = "#time=1da498aed83c000";

// A neighbour that must survive unchanged, with things a rewrite could easily lose: a lone
// carriage return and line feed pair, data continued over two lines and a default value.
const std::string kDesktop = "[Control Panel\\\\Desktop] 1690000000\n"
                             "#time=1d9c0a0b0c0d0e0\n"
                             "\"Wallpaper\"=\"C:\\\\windows\\\\wall.bmp\"\r\n"
                             "\"Pattern\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,\\\n"
                             "  19,1a,1b\n"
                             "@=\"default\"\n";
const std::string kFonts = "[Software\\\\Wine\\\\Fonts] 1690000002\n"
                           "#time=1d9c0a0b0c0d0e2\n"
                           "\"Path\"=str(2):\"%SystemRoot%\\\\fonts\"\n";
const std::string kHead = "WINE REGISTRY Version 2\n"
                          ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                          "\n"
                          "#arch=win32\n"
                          "\n";

// Joins the game key's section. header begins with the closing bracket, and values must bring
// their own line ends.
std::string gameKey(const std::string& header, const std::string& time, const std::string& values)
{
    return "[Software\\\\Microsoft\\\\Microsoft Games\\\\Freelancer\\\\1.0" + header + "\n" + time + "\n" + values;
}

// Built to be awkward: one name is in lower case, the signature is binary and spans two lines, and
// a value follows it.
const std::string kGameValues = "\"mpaccountname\"=\"Ab\\\\c \\\"q\\\" R\\xfcgen\"\n"
                                "\"Other\"=dword:00000010\n"
                                "\"MPAccountNameSig\"=hex:de,ad,\\\n"
                                "  be,ef\n"
                                "\"Trailing\"=\"x\"\n";

const std::string kUserReg = kHead + kDesktop + "\n" + gameKey("] 1690000001", "#time=1d9c0a0b0c0d0e1", kGameValues) + "\n" + kFonts;

struct Prefix {
    // Declared first, because the paths below and the registry are built from it in this order.
    TempDir dir;
    fs::path prefix = dir.path() / "prefix";
    // Not created here, so no server is found until a test makes its folder with serverLock().
    fs::path serverRoot = dir.path() / "server-root";
    // No wine to run: a running server's tests see the refusal.
    WineRegistry registry{prefix, {serverRoot}, [] { return kNow; }, "/nonexistent/wine"};

    explicit Prefix(const std::string& userReg)
    {
        fs::create_directories(prefix);
        // An empty text stands for a prefix without a user.reg.
        if (!userReg.empty())
            dir.write("prefix/user.reg", userReg);
    }
    std::string userReg() const { return readFile((prefix / "user.reg").string()); }
};

} // namespace

TEST(WineRegistry, ReadsStringValuesIgnoringCase)
{
    Prefix p(kUserReg);
    p.registry.openKey("software\\microsoft\\microsoft games\\FREELANCER\\1.0", false);
    EXPECT_EQ(p.registry.readString(kAccountName), "Ab\\c \"q\" Rügen");
    EXPECT_EQ(p.registry.readString("Trailing"), "x");
    EXPECT_EQ(p.registry.readString("Missing"), std::nullopt);
    // A value of another type throws, while a missing one is nullopt; the caller must not mistake
    // a number for an absent value.
    EXPECT_THROW(p.registry.readString("Other"), RegistryError);
    EXPECT_THROW(p.registry.readString(kAccountNameSig), RegistryError);
    p.registry.closeKey();

    p.registry.openKey("Software\\Wine\\Fonts", false);
    // An expandable string reads as text, with its variable left as it stands.
    EXPECT_EQ(p.registry.readString("path"), "%SystemRoot%\\fonts");
    p.registry.closeKey();
    // Opening and closing without a write must not touch the file, not even the key's time.
    EXPECT_EQ(p.userReg(), kUserReg);
}

TEST(WineRegistry, WritingChangesOnlyTheKeysOwnLines)
{
    Prefix p(kUserReg);
    p.registry.openKey(kIdentityKey, true);
    p.registry.writeString(kAccountName, "New\\Name \"x\" é");
    p.registry.writeString(kAccountNameSig, "sig");
    p.registry.writeString("Extra", "e");
    p.registry.closeKey();

    // Changed values keep their place and the spelling of their name, so mpaccountname stays in
    // lower case. Both lines of the old binary signature give way to one, and a new name goes to
    // the end.
    const std::string values = "\"mpaccountname\"=\"New\\\\Name \\\"x\\\" \\xe9\"\n"
                               "\"Other\"=dword:00000010\n"
                               "\"MPAccountNameSig\"=\"sig\"\n"
                               "\"Trailing\"=\"x\"\n"
                               "\"Extra\"=\"e\"\n";
    // The key's two time stamps change with it; everything around the key stays.
    EXPECT_EQ(p.userReg(), kHead + kDesktop + "\n" + gameKey(kNowHeader, kNowTime, values) + "\n" + kFonts);

    p.registry.openKey(kIdentityKey, false);
    EXPECT_EQ(p.registry.readString(kAccountName), "New\\Name \"x\" é");
    EXPECT_EQ(p.registry.readString(kAccountNameSig), "sig");
    p.registry.closeKey();
}

TEST(WineRegistry, MissingKeyIsCreatedInWinesFormat)
{
    const std::string original = kHead + kDesktop + "\n" + kFonts;
    Prefix p(original);
    EXPECT_FALSE(p.registry.openKey(kIdentityKey, false));
    EXPECT_EQ(p.userReg(), original);
    EXPECT_TRUE(p.registry.openKey(kIdentityKey, true));
    // The new key is open but has no values yet.
    EXPECT_EQ(p.registry.readString(kAccountName), std::nullopt);
    p.registry.writeString(kAccountName, "name");
    p.registry.writeString(kAccountNameSig, "sig");
    p.registry.closeKey();
    // A new key goes to the end of the file, behind a blank line.
    EXPECT_EQ(p.userReg(), original + "\n" +
                               gameKey(kNowHeader, kNowTime, "\"MPAccountName\"=\"name\"\n\"MPAccountNameSig\"=\"sig\"\n"));
}

TEST(WineRegistry, CreatedKeyIsWrittenEvenWithoutValues)
{
    const std::string original = kHead + "[Software\\\\Other] 1\n\"a\"=\"b\""; // no final line end
    Prefix p(original);
    p.registry.openKey(kIdentityKey, true);
    p.registry.closeKey();
    // Two line feeds are needed: one ends the last line, the other makes the blank line before the
    // key.
    EXPECT_EQ(p.userReg(), original + "\n\n" + gameKey(kNowHeader, kNowTime, ""));
}

TEST(WineRegistry, LastLineWithoutLineEnd)
{
    // The value to be replaced has no line end. Its replacement must bring one, or the signature
    // would land on the same line.
    Prefix p(kHead + gameKey("] 5", "#time=5", "\"MPAccountName\"=\"old\""));
    p.registry.openKey(kIdentityKey, false);
    p.registry.writeString(kAccountName, "new");
    p.registry.writeString(kAccountNameSig, "sig");
    p.registry.closeKey();
    EXPECT_EQ(p.userReg(), kHead + gameKey(kNowHeader, kNowTime, "\"MPAccountName\"=\"new\"\n\"MPAccountNameSig\"=\"sig\"\n"));
}

TEST(WineRegistry, RefusesWhatItCannotUse)
{
    Prefix missing("");
    // Even with create set, a missing user.reg is not made: the flag creates keys, not files.
    EXPECT_THROW(missing.registry.openKey(kIdentityKey, true), RegistryError);
    EXPECT_FALSE(fs::exists(missing.prefix / "user.reg"));

    // Another format's header is refused when the key is opened, before anything can be written.
    Prefix foreign("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n");
    EXPECT_THROW(foreign.registry.openKey(kIdentityKey, true), RegistryError);
    EXPECT_EQ(foreign.userReg(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n");
}

TEST(WineRegistry, FileChangedWhileOpenIsNotOverwritten)
{
    Prefix p(kUserReg);
    p.registry.openKey(kIdentityKey, true);
    p.registry.writeString(kAccountName, "mine");
    // The other program only adds a key of its own, but writing back what was loaded at openKey()
    // would wipe it out. So closeKey() refuses and this change is lost instead.
    const std::string theirs = kUserReg + "\n[Software\\\\Theirs] 1\n";
    p.dir.write("prefix/user.reg", theirs);
    EXPECT_THROW(p.registry.closeKey(), RegistryError);
    EXPECT_EQ(p.userReg(), theirs);
}

namespace {

// Where the prefix's running wineserver holds its lock (its folder made).
fs::path serverLock(const Prefix& p)
{
    // The prefix must exist by now, since the folder's name is made from its inode.
    const fs::path folder = wineServerFolder(p.prefix, p.serverRoot);
    fs::create_directories(folder);
    return folder / "lock";
}

} // namespace

TEST(WineRegistry, RunningServerWithoutWineRefusesReadsAndWritesAndLeavesTheFile)
{
    Prefix p(kUserReg);
    FakeWineServer server(FakeWineServer::HoldLock, serverLock(p));
    ASSERT_TRUE(server.started());

    // The file may be older than what the server holds: it is not read in the server's place.
    EXPECT_THROW(p.registry.openKey(kIdentityKey, false), RegistryBusy);
    // Opening for writing succeeds, because a caller may not want to read at all. The refusal
    // comes with the first read, or with closeKey() once there is something to write.
    ASSERT_TRUE(p.registry.openKey(kIdentityKey, true));
    EXPECT_THROW(p.registry.readString("Trailing"), RegistryBusy);

    p.registry.openKey(kIdentityKey, true);
    p.registry.writeString(kAccountName, "lost?");
    EXPECT_THROW(p.registry.closeKey(), RegistryBusy);
    EXPECT_EQ(p.userReg(), kUserReg);
}

// A stand-in for wine's reg tool: export copies the file $EXPORT_FROM to the target and exits
// with $EXPORT_EXIT, query exits with $QUERY_EXIT.
struct FakeWine {
    // The script is run as "reg export KEY TARGET", so $2 is the command and $4 the file to fill.
    // Any other command ends with 9.
    explicit FakeWine(const Prefix& p)
        : path(p.dir.write("bin/wine", "#!/bin/sh\n"
                                       "case \"$2\" in\n"
                                       "export) [ -n \"$EXPORT_FROM\" ] && cp \"$EXPORT_FROM\" \"$4\"; exit ${EXPORT_EXIT:-0};;\n"
                                       "query) exit ${QUERY_EXIT:-0};;\n"
                                       "esac\n"
                                       "exit 9\n"))
    {
        // The script must be executable, or it could not be started as wine.
        fs::permissions(path, fs::perms::owner_all);
    }
    std::string path;
};

std::string exportFile(const std::string& body)
{
    return "\xFF\xFE" + utf16le("Windows Registry Editor Version 5.00\r\n\r\n" + body);
}

TEST(WineRegistry, RunningServerIsReadThroughWineRegExport)
{
    Prefix p(kUserReg);
    FakeWineServer server(FakeWineServer::HoldLock, serverLock(p));
    ASSERT_TRUE(server.started());
    const FakeWine wine(p);
    // A registry of its own, as the one in Prefix points at a wine that does not exist.
    WineRegistry registry(
        p.prefix, {p.serverRoot}, [] { return kNow; }, wine.path);

    // Differs from user.reg on purpose: Trailing is "new" here and "x" there, so a read shows
    // which source answered.
    const std::string served = p.dir.write("served.reg", exportFile("[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n"
                                                                    "\"MPAccountName\"=\"Пилот \\\"q\\\" C:\\\\x\\\\\"\r\n"
                                                                    "\"MPAccountNameSig\"=hex(2):25,00,00,00\r\n"
                                                                    "\"Trailing\"=\"new\"\r\n\r\n"));
    {
        const ScopedEnv from("EXPORT_FROM", served);
        ASSERT_TRUE(registry.openKey(kIdentityKey, false));
        EXPECT_EQ(registry.readString(kAccountName), "Пилот \"q\" C:\\x\\");
        EXPECT_EQ(registry.readString("trailing"), "new") << "the server's value, not the file's \"x\"";
        EXPECT_EQ(registry.readString("Extra"), std::nullopt);
        // An export gives expandable strings as hex(2) data, not as quoted text, so this one is
        // refused. The same type in user.reg is quoted and can be read.
        EXPECT_THROW(registry.readString(kAccountNameSig), RegistryError);
        registry.closeKey();

        // A value written in this open reads back as written.
        ASSERT_TRUE(registry.openKey(kIdentityKey, true));
        // Until closeKey() the written value lies over the exported ones, and the others still
        // come from the export. A closeKey() here would run "reg add", which this script answers
        // with 9.
        registry.writeString("Trailing", "mine");
        EXPECT_EQ(registry.readString("Trailing"), "mine");
        EXPECT_EQ(registry.readString(kAccountName), "Пилот \"q\" C:\\x\\");
    }

    // The export fails alike for a missing key and for trouble; the query tells them apart.
    const ScopedEnv failed("EXPORT_EXIT", "1");
    {
        // Export and query both fail: the key does not exist. That is a plain false, or an empty
        // key when it is to be created.
        const ScopedEnv missing("QUERY_EXIT", "1");
        EXPECT_FALSE(registry.openKey(kIdentityKey, false));
        ASSERT_TRUE(registry.openKey(kIdentityKey, true));
        EXPECT_EQ(registry.readString(kAccountName), std::nullopt);
    }
    // The query finds the key although the export failed, so this is real trouble and must not
    // pass for a missing key.
    const ScopedEnv present("QUERY_EXIT", "0");
    EXPECT_THROW(registry.openKey(kIdentityKey, false), RegistryError);
    EXPECT_EQ(p.userReg(), kUserReg);
}

TEST(WineRegistry, AnExportOfAnotherKeyIsNoAnswer)
{
    Prefix p(kUserReg);
    FakeWineServer server(FakeWineServer::HoldLock, serverLock(p));
    ASSERT_TRUE(server.started());
    const FakeWine wine(p);
    WineRegistry registry(
        p.prefix, {p.serverRoot}, [] { return kNow; }, wine.path);
    // The export ends with 0 but holds another key. That is an error, not a missing key, or a
    // caller could take existing values for absent.
    const ScopedEnv from("EXPORT_FROM", p.dir.write("other.reg", exportFile("[HKEY_CURRENT_USER\\Software\\Other]\r\n\"a\"=\"b\"\r\n")));
    EXPECT_THROW(registry.openKey(kIdentityKey, false), RegistryError);
}

TEST(WineRegistry, RunningServerGetsTheChangeThroughWineRegAdd)
{
    Prefix p(kUserReg);
    FakeWineServer server(FakeWineServer::HoldLock, serverLock(p));
    ASSERT_TRUE(server.started());
    // A stand-in for wine that records its prefix and arguments, one line per run.
    const fs::path log = p.dir.path() / "wine.log";
    // Each argument is followed by a bar and each run by a line end, so the log shows exactly how
    // the command line was cut.
    const std::string wine = p.dir.write("bin/wine", "#!/bin/sh\nprintf '%s|' \"$WINEPREFIX\" \"$@\" >> '" + log.string() +
                                                         "'\necho >> '" + log.string() + "'\nexit ${WINE_EXIT:-0}\n");
    fs::permissions(wine, fs::perms::owner_all);

    WineRegistry registry(
        p.prefix, {p.serverRoot}, [] { return kNow; }, wine);
    registry.openKey(kIdentityKey, true);
    // Quotes, $(c) and the backslash at the end must arrive as one untouched argument. A shell in
    // between would change them.
    registry.writeString(kAccountName, "a \"b\" $(c) C:\\d\\");
    registry.writeString("", "default");
    registry.closeKey();
    const std::string key = std::string("HKCU\\") + kIdentityKey;
    // One run for each value, in the order written. The value with the empty name is the key's
    // default and is passed as /ve without a name.
    EXPECT_EQ(readFile(log.string()),
              p.prefix.string() + "|reg|add|" + key + "|/v|MPAccountName|/t|REG_SZ|/d|a \"b\" $(c) C:\\d\\|/f|\n" +
                  p.prefix.string() + "|reg|add|" + key + "|/ve|/t|REG_SZ|/d|default|/f|\n");
    EXPECT_EQ(p.userReg(), kUserReg) << "never written under a running server";

    ::setenv("WINE_EXIT", "1", 1);
    registry.openKey(kIdentityKey, true);
    registry.writeString(kAccountName, "x");
    // writeString() only collects, so a failing tool is reported when the key is closed.
    EXPECT_THROW(registry.closeKey(), RegistryError);
    ::unsetenv("WINE_EXIT");
    EXPECT_EQ(p.userReg(), kUserReg);
}

// Found by fuzzing: the key's last value is binary data whose last line still ends in a
// backslash. A new value appended after it would become part of that data and be lost.
TEST(WineRegistry, ANewValueIsNotSwallowedByADanglingContinuation)
{
    const std::string broken = readFile(std::string(PLATFORM_FIXTURES) + "/dangling-continuation.reg");
    Prefix p(broken);
    p.registry.openKey(kIdentityKey, true);
    // The damaged key still opens; the account name is simply not there.
    EXPECT_EQ(p.registry.readString(kAccountName), std::nullopt);
    p.registry.writeString(kAccountName, "Pilot");
    p.registry.writeString(kAccountNameSig, "sig");
    p.registry.closeKey();

    // Opened again, so the values have to come from the file and not from the pending changes.
    p.registry.openKey(kIdentityKey, false);
    EXPECT_EQ(p.registry.readString(kAccountName), "Pilot");
    EXPECT_EQ(p.registry.readString(kAccountNameSig), "sig");
    p.registry.closeKey();

    const std::string small = kHead + gameKey("] 1690000001", "#time=1d9c0a0b0c0d0e1", "\"Blob\"=hex:01,02,\\\n  03,\\\n");
    Prefix q(small);
    q.registry.openKey(kIdentityKey, true);
    q.registry.writeString(kAccountName, "Pilot");
    q.registry.closeKey();
    // The new value stands before Blob, not after it. Behind the last backslash it would be read
    // as more of Blob's data. Blob's own lines stay as they were.
    EXPECT_EQ(q.userReg(), kHead + gameKey(kNowHeader, kNowTime, "\"MPAccountName\"=\"Pilot\"\n\"Blob\"=hex:01,02,\\\n  03,\\\n"));
}

// Found by fuzzing: the file's last line ends in carriage returns without a line feed; a value
// added after it must start a line of its own, or it is read back as part of that line.
TEST(WineRegistry, AValueAfterALastLineOfBareCarriageReturnsStartsItsOwnLine)
{
    Prefix p(readFile(std::string(PLATFORM_FIXTURES) + "/last-line-bare-cr.reg"));
    p.registry.openKey(kIdentityKey, true);
    p.registry.writeString(kAccountName, "Pilot");
    p.registry.closeKey();
    p.registry.openKey(kIdentityKey, false);
    EXPECT_EQ(p.registry.readString(kAccountName), "Pilot");
    p.registry.closeKey();

    // The same with a key to be created: its header must not be joined to the line that ends in
    // two carriage returns.
    Prefix q(kHead + "[Other] 1690000001\r\r");
    q.registry.openKey(kIdentityKey, true);
    q.registry.writeString(kAccountName, "Pilot");
    q.registry.closeKey();
    // Opening without create shows that the new header is recognised as a line of its own.
    q.registry.openKey(kIdentityKey, false);
    EXPECT_EQ(q.registry.readString(kAccountName), "Pilot");
    q.registry.closeKey();
}
