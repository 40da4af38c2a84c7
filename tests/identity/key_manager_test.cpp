/*
 * Clicks through KeyManager's save, load, delete and create actions and checks what ends up in the
 * registry, in the key folder and in the recorded boxes. The fixture owns a temporary folder, a
 * registry in memory and a scripted user, and hands out managers that work on them; some tests put
 * a Wine prefix in place of the memory registry. Answers have to be queued before the click that
 * asks, because an empty queue means No. Key creation runs real shell scripts as the generator,
 * and their log shows what they were given.
 */
#include "identity/identity_texts.h"
#include "identity/key_file.h"
#include "identity/key_manager.h"
#include "platform/memory_registry.h"
#include "platform/wine_prefix.h"
#include "platform/wine_registry.h"

#include "platform/file_size_limit.h"
#include "platform/wine_server_fake.h"
#include "scripted_ui.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

using namespace korvane;
using namespace platform;

namespace fs = std::filesystem;
using namespace korvane_texts;
using Box = ScriptedUi::Box;

namespace {

// A program folder whose name has blanks and both kinds of quotes, so that any shell splitting
// or quoting of the generator's argument shows.
struct Korvane {
    // Members are initialised in the order they are declared, and folder is built from dir, so dir
    // has to stay above it.
    TempDir dir;
    fs::path folder = dir.path() / "key \"store\" 'one'";
    MemoryRegistry registry;
    ScriptedUi ui;

    Korvane() { fs::create_directories(folder); }

    // Key files in code page 1251 whatever the test's locale.
    KeyManager manager() { return manager(registry); }
    // Every call builds another manager on the same ui and folder. Tests use this to see what a
    // fresh start would read, such as the generator path from KVN.INI.
    KeyManager manager(IRegistry& store)
    {
        KeyManager keys(store, ui, folder);
        keys.CodePage = 1251;
        return keys;
    }
    fs::path file(const std::string& name) const { return folder / name; }
    std::string read(const std::string& name) const { return readFile(file(name).string()); }
    void write(const std::string& name, const std::string& content) const
    {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the caller goes on. Binary mode keeps CRLF as given.
        std::ofstream(file(name), std::ios::binary) << content;
    }

    // A generator at a path with blanks and quotes that records its arguments, writes content
    // to its target when content is given, and exits with code.
    fs::path generator(int code, const char* content = nullptr) const
    {
        const fs::path tools = dir.path() / "my \"tools\" dir";
        fs::create_directories(tools);
        const fs::path script = tools / "gen 'key'.sh";
        // The log path stands in single quotes inside the script, so it must not contain one
        // itself. That is why the log lies directly in dir and not in the folders with quotes in
        // their names. The count is written first, so an argument split in two shows even if its
        // first part looks right.
        std::string text = "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s\\n' \"$1\"; } > '" + log().string() + "'\n";
        // Without content the script leaves its target alone, which plays a generator that ends
        // without making a key. Content is put between single quotes too, so it must not contain
        // any.
        if (content)
            text += std::string("printf '%s' '") + content + "' > \"$1\"\n";
        text += "exit " + std::to_string(code) + "\n";
        std::ofstream(script, std::ios::binary) << text;
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    fs::path log() const { return dir.path() / "generator.log"; }
    // Each fixture has its own temporary folder, so a log can only come from a generator run in
    // the same test.
    bool generatorRan() const { return fs::exists(log()); }
    // What the generator was given: the count of arguments, then the first.
    std::string generatorArguments() const { return readFile(log().string()); }
};

const std::string kIdentity = kIdentityKey;

} // namespace

TEST(SaveKey, EmptyNameSavesUserKeyWithTheRegistryValues)
{
    Korvane k;
    k.registry.setValue(kIdentity, kAccountName, "acc\\name \"x\"");
    k.registry.setValue(kIdentity, kAccountNameSig, "sig-123");
    k.manager().saveClicked("");
    EXPECT_EQ(k.read("UserKey.reg"), "REGEDIT4\r\n\r\n"
                                     "[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n"
                                     "\"MPAccountName\"=\"acc\\name \"x\"\"\r\n"
                                     "\"MPAccountNameSig\"=\"sig-123\"\r\n");
    EXPECT_TRUE(k.ui.boxes.empty());
    EXPECT_EQ(k.ui.refreshes, 1);
}

TEST(SaveKey, AMissingValueIsSavedEmpty)
{
    Korvane k;
    k.registry.setValue(kIdentity, kAccountNameSig, "sig");
    k.manager().saveClicked("Main.REG");
    EXPECT_EQ(k.read("Main.REG"), formatKeyFile("", "sig"));
    // The line above compares with formatKeyFile's own output; this one looks for the literal
    // line, so it also fails if the formatter were to drop a value that is empty.
    EXPECT_NE(k.read("Main.REG").find("\"MPAccountName\"=\"\"\r\n"), std::string::npos);

    k.manager().saveClicked("notes.txt");
    EXPECT_TRUE(fs::exists(k.file("notes.txt.reg")));
}

// Only a load writes the registry: without an identity the save says so, writes no file and
// creates no key.
TEST(SaveKey, WithoutAnIdentityNothingIsSavedOrCreated)
{
    Korvane k;
    k.manager().saveClicked("");
    EXPECT_FALSE(k.registry.hasKey(kIdentity));
    // The key now exists but its name is empty and its signature missing, and that still counts as
    // no identity. One value with text in it is enough to save, as the test above shows with a
    // signature alone.
    k.registry.setValue(kIdentity, kAccountName, "");
    k.manager().saveClicked("");
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"message", kNoIdentity}, {"message", kNoIdentity}}));
    EXPECT_EQ(k.ui.refreshes, 0);
    EXPECT_TRUE(k.manager().keyFiles().empty());

    const std::string userReg = "WINE REGISTRY Version 2\n\n[Software\\\\Wine] 1\n\"a\"=\"b\"\n";
    k.dir.write("prefix/user.reg", userReg);
    // The server is looked for under a folder that does not exist, so a Wine running on the
    // machine has no part in the result.
    WineRegistry wine(k.dir.path() / "prefix", {k.dir.path() / "no-server"});
    KeyManager manager(wine, k.ui, k.folder);
    manager.saveClicked("");
    EXPECT_EQ(k.ui.boxes.back(), (Box{"message", kNoIdentity}));
    // The file is compared byte for byte, so even an added empty section or a changed time stamp
    // would show.
    EXPECT_EQ(readFile(k.dir.path() / "prefix" / "user.reg"), userReg);
    EXPECT_TRUE(k.manager().keyFiles().empty());
}

TEST(SaveKey, ExistingFileIsReplacedOnlyOnYes)
{
    Korvane k;
    k.registry.setValue(kIdentity, kAccountName, "new");
    k.write("UserKey.reg", "old key");
    // No answer is queued, so the question is answered No and the old file has to stay.
    k.manager().saveClicked("");
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"question", "Файл UserKey.reg уже существует. Заменить его?"}}));
    EXPECT_EQ(k.read("UserKey.reg"), "old key");
    EXPECT_EQ(k.ui.refreshes, 0);

    k.ui.answers = {true};
    // UserKey gets its extension before the check for an existing file, so it meets the same
    // UserKey.reg and asks again.
    k.manager().saveClicked("UserKey");
    EXPECT_EQ(k.read("UserKey.reg"), formatKeyFile("new", ""));
    EXPECT_EQ(k.ui.boxes.size(), 2u);
}

TEST(SaveKey, FailedWriteKeepsTheOldKeyAndSaysSo)
{
    Korvane k;
    k.registry.setValue(kIdentity, kAccountName, "a new identity, longer than the limit");
    k.write("UserKey.reg", "the old key");
    k.ui.answers = {true};
    {
        // The first two lines of a key file take 12 bytes and the section line goes far past 16,
        // so the new key cannot be written whole. The block ends the limit's life before the
        // checks below.
        FileSizeLimit limit(16);
        k.manager().saveClicked("");
    }
    EXPECT_EQ(k.read("UserKey.reg"), "the old key");
    EXPECT_EQ(k.ui.boxes.back(), (Box{"message", kFailed}));
    EXPECT_EQ(k.manager().keyFiles(), std::vector<fs::path>{"UserKey.reg"}) << "no temporary file is left";
}

TEST(SaveKey, RegistryFailureSaysSo)
{
    Korvane k;
    // A registry that cannot be read is told apart from one without an identity: the box is
    // kFailed, not kNoIdentity.
    WineRegistry noPrefix(k.dir.path() / "no-prefix");
    KeyManager manager(noPrefix, k.ui, k.folder);
    manager.saveClicked("");
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"message", kFailed}}));
    EXPECT_FALSE(fs::exists(k.file("UserKey.reg")));
}

TEST(LoadKey, EveryNameValueLineIsWritten)
{
    Korvane k;
    k.write("a.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n"
                     "\"MPAccountName\"=\"acc\"\r\n\"MPAccountNameSig\"=\"sig\"\r\n\"ServerHint\"=\"eu-1\"\r\n");
    k.manager().loadClicked(k.file("a.reg"));
    EXPECT_TRUE(k.ui.boxes.empty());
    EXPECT_EQ(k.registry.value(kIdentity, kAccountName), "acc");
    EXPECT_EQ(k.registry.value(kIdentity, kAccountNameSig), "sig");
    // A name the program itself does not know is written as well, so a load does not pick out just
    // the two account values.
    EXPECT_EQ(k.registry.value(kIdentity, "ServerHint"), "eu-1");
}

TEST(LoadKey, LinesWithoutEqualsChangeNothing)
{
    Korvane k;
    k.registry.setValue(kIdentity, kAccountName, "kept");
    k.write("plain.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\njust text\r\n");
    k.manager().loadClicked(k.file("plain.reg"));
    EXPECT_TRUE(k.ui.boxes.empty());
    // The count shows that no stray value, such as one with an empty name, was made from the lines
    // without an equals sign.
    EXPECT_EQ(k.registry.valueCount(kIdentity), 1u);
    EXPECT_EQ(k.registry.value(kIdentity, kAccountName), "kept");
}

TEST(LoadKey, MissingOrNoFileSelected)
{
    Korvane k;
    k.manager().loadClicked(k.file("gone.reg"));
    // An empty path stands for no selection and gets the same message as a file that is gone. In
    // both cases the key is not even created, so the file has to be read before the registry is
    // touched.
    k.manager().loadClicked({});
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"message", kFileNotFound}, {"message", kFileNotFound}}));
    EXPECT_FALSE(k.registry.hasKey(kIdentity));
}

TEST(LoadKey, RunningWineServerGetsAWarningAndNoWrite)
{
    Korvane k;
    const fs::path prefix = k.dir.path() / "prefix";
    const fs::path root = k.dir.path() / "server-root";
    fs::create_directories(prefix);
    const std::string userReg = "WINE REGISTRY Version 2\n\n[Software\\\\Other] 1\n";
    std::ofstream(prefix / "user.reg", std::ios::binary) << userReg;
    // Wine names the server's folder after the device and inode of the prefix, so the prefix has
    // to be there before this folder is worked out.
    fs::create_directories(wineServerFolder(prefix, root));
    FakeWineServer server(FakeWineServer::HoldLock, wineServerFolder(prefix, root) / "lock");
    // If the lock were not held, the load would write to user.reg and the checks below would say
    // nothing about a running server.
    ASSERT_TRUE(server.started());

    // With a server running a load goes through the wine command. This path names none that
    // exists, so the load has to refuse.
    WineRegistry wine(prefix, {root}, WineRegistry::systemFileTime, "/nonexistent/wine");
    KeyManager manager(wine, k.ui, k.folder);
    k.write("a.reg", formatKeyFile("acc", "sig"));
    manager.loadClicked(k.file("a.reg"));
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"warning", kWineServerRunning}}));
    EXPECT_EQ(readFile((prefix / "user.reg").string()), userReg);
}

TEST(LoadKey, WritesIntoWinesRegistry)
{
    Korvane k;
    const fs::path prefix = k.dir.path() / "prefix";
    fs::create_directories(prefix);
    // The file has just its header, so the load has to add the section for the key itself.
    std::ofstream(prefix / "user.reg", std::ios::binary) << "WINE REGISTRY Version 2\n";
    WineRegistry wine(prefix, {k.dir.path() / "server-root"});
    KeyManager manager(wine, k.ui, k.folder);
    k.write("a.reg", formatKeyFile("acc", "sig"));
    manager.loadClicked(k.file("a.reg"));
    EXPECT_TRUE(k.ui.boxes.empty());

    // Saving through the same manager reads the values back from the prefix, so one test covers
    // both directions. No copy.reg exists yet, hence no question.
    manager.saveClicked("copy");
    EXPECT_EQ(k.read("copy.reg"), formatKeyFile("acc", "sig"));
}

TEST(KeyFileCodePage, LoadsAndSavesTheAnsiBytes)
{
    Korvane k;
    k.write("ru.reg", formatKeyFile("\xCF\xF0\xE8\xE2\xE5\xF2", "sig"));
    k.manager().loadClicked(k.file("ru.reg"));
    EXPECT_TRUE(k.ui.boxes.empty());
    // The file holds one byte for each letter in code page 1251, while the registry interface
    // takes and gives UTF-8, with two bytes for each of these letters. The save below has to turn
    // them back into the same six bytes.
    EXPECT_EQ(k.registry.value(kIdentity, kAccountName), "Привет");
    k.manager().saveClicked("again");
    EXPECT_EQ(k.read("again.reg"), formatKeyFile("\xCF\xF0\xE8\xE2\xE5\xF2", "sig"));
}

TEST(KeyFileCodePage, WhatTheCodePageCannotHoldFails)
{
    Korvane k;
    k.registry.setValue(kIdentity, kAccountName, "日本");
    k.manager().saveClicked("x");
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"message", kFailed}}));
    EXPECT_FALSE(fs::exists(k.file("x.reg")));

    k.write("bad.reg", formatKeyFile("\x98", "sig")); // no character in 1251
    k.manager().loadClicked(k.file("bad.reg"));
    EXPECT_EQ(k.ui.boxes.size(), 2u);
    EXPECT_EQ(k.registry.value(kIdentity, kAccountName), "日本");
    // The signature would convert without trouble. Its absence shows that the load gives up on the
    // bad name instead of leaving it out and going on.
    EXPECT_FALSE(k.registry.value(kIdentity, kAccountNameSig));
}

TEST(KeyFileCodePage, CyrillicReachesWinesRegistryAsItsEscapes)
{
    Korvane k;
    const fs::path prefix = k.dir.path() / "prefix";
    fs::create_directories(prefix);
    std::ofstream(prefix / "user.reg", std::ios::binary) << "WINE REGISTRY Version 2\n";
    WineRegistry wine(prefix, {k.dir.path() / "server-root"});
    k.write("ru.reg", formatKeyFile("\xCF\xF0", "sig"));
    k.manager(wine).loadClicked(k.file("ru.reg"));
    EXPECT_TRUE(k.ui.boxes.empty());
    // In code page 1251 the capital letters start at C0, which is U+0410. So CF becomes 410 + F =
    // 41f and F0 becomes 410 + 30 = 440, in hex. The leading line feed ties the match to the start
    // of a line.
    EXPECT_NE(readFile((prefix / "user.reg").string()).find("\n\"MPAccountName\"=\"\\x41f\\x440\"\n"), std::string::npos);
}

TEST(KeyFiles, ANameThatIsNotTextIsListedLoadedAndDeleted)
{
    Korvane k;
    const std::string name = "\xCF\xF0.reg"; // made on Windows in code page 1251
    k.write(name, formatKeyFile("acc", "sig"));
    auto manager = k.manager();
    ASSERT_EQ(manager.keyFiles(), std::vector<fs::path>{name});
    // The bytes CF F0 are not valid UTF-8, so the name goes from the list back into the call as a
    // path, without a detour through text that could change it.
    manager.loadClicked(k.folder / manager.keyFiles().front());
    EXPECT_TRUE(k.ui.boxes.empty());
    EXPECT_EQ(k.registry.value(kIdentity, kAccountName), "acc");
    manager.deleteClicked(k.folder / manager.keyFiles().front());
    EXPECT_TRUE(manager.keyFiles().empty());
}

TEST(DeleteKey, DeletesWithoutAskingAndAlwaysRefreshes)
{
    Korvane k;
    k.write("a.reg", "x");
    auto manager = k.manager();
    manager.deleteClicked(k.file("a.reg"));
    manager.deleteClicked({});
    manager.deleteClicked(k.file("gone.reg"));
    EXPECT_FALSE(fs::exists(k.file("a.reg")));
    EXPECT_TRUE(k.ui.boxes.empty());
    // The empty path and the missing file count too: the list is refreshed after each of the three
    // calls, whether or not something was deleted.
    EXPECT_EQ(k.ui.refreshes, 3);
}

TEST(Settings, GeneratorPathFromTheFirstLine)
{
    Korvane k;
    EXPECT_EQ(k.manager().GeneratorPath, fs::path());
    k.write("KVN.INI", "");
    EXPECT_EQ(k.manager().GeneratorPath, fs::path());
    // The carriage return has to go along with the line feed, or the path would name a file that
    // does not exist.
    k.write("KVN.INI", "/opt/FLGenKey.exe\r\n");
    EXPECT_EQ(k.manager().GeneratorPath, fs::path("/opt/FLGenKey.exe"));
    EXPECT_EQ(k.manager().SettingsFile, k.folder / "KVN.INI");
}

TEST(CreateKey, WithoutGeneratorAsksAndStoresTheChosenOne)
{
    Korvane k;
    auto manager = k.manager();
    manager.createClicked("");
    const std::string warning = std::string(kGeneratorMissingHead) + kDownloadPage;
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"okcancel", warning}}));
    EXPECT_EQ(k.ui.dialogs, 0);
    EXPECT_EQ(k.ui.refreshes, 0);

    // OK opens the dialog, but chosen is still empty, which stands for a cancelled dialog. Nothing
    // may be stored then, or the next start would read an empty choice.
    k.ui.answers = {true};
    manager.createClicked("");
    EXPECT_EQ(k.ui.dialogs, 1) << "cancelled dialog";
    EXPECT_FALSE(fs::exists(manager.SettingsFile));

    k.ui.answers = {true};
    k.ui.chosen = k.generator(1, "generated");
    manager.createClicked("");
    EXPECT_EQ(k.read("KVN.INI"), k.ui.chosen.string() + "\r\n");
    EXPECT_EQ(k.read("NewUserKey.reg"), "generated");
    // A new manager reads the path from KVN.INI, so the choice outlives the manager that asked for
    // it.
    EXPECT_EQ(k.manager().GeneratorPath, k.ui.chosen);
}

TEST(CreateKey, TargetReachesTheGeneratorAsOneArgument)
{
    Korvane k;
    auto manager = k.manager();
    manager.SetGeneratorPath(k.generator(1, "generated"));
    manager.createClicked("Alt Key");
    // The folder name and the key name hold three blanks together, so splitting at blanks would
    // give at least four arguments in place of one.
    EXPECT_EQ(k.generatorArguments(), "1\n" + k.file("Alt Key.reg").string() + "\n");
    EXPECT_EQ(k.read("Alt Key.reg"), "generated");
    EXPECT_TRUE(k.ui.boxes.empty());
    EXPECT_EQ(k.ui.refreshes, 1);
}

TEST(CreateKey, ExitCodesOfTheGenerator)
{
    // Exit code 1 brings an error only when no key was written, so the first two rows differ just
    // in the file. Codes 2 and 3 have messages of their own, while 0 and 7 show no box.
    const struct {
        int code;
        const char* writes;
        std::vector<Box> boxes;
    } cases[] = {
        {1, "key", {}},
        {1, nullptr, {{"error", kNoTargetName}}},
        {2, nullptr, {{"error", kNoGameModules}}},
        {3, nullptr, {{"error", kCannotWrite}}},
        {0, nullptr, {}},
        {7, "key", {}},
    };
    // Each case gets a fixture of its own, so boxes, refreshes and key files do not carry over and
    // no question about replacing comes up.
    for (const auto& c : cases) {
        Korvane k;
        auto manager = k.manager();
        manager.SetGeneratorPath(k.generator(c.code, c.writes));
        manager.createClicked("");
        EXPECT_EQ(k.ui.boxes, c.boxes) << c.code;
        EXPECT_EQ(fs::exists(k.file("NewUserKey.reg")), c.writes != nullptr) << c.code;
        EXPECT_EQ(k.ui.refreshes, 1) << c.code;
    }
}

TEST(CreateKey, GeneratorThatCannotStart)
{
    Korvane k;
    auto manager = k.manager();
    const fs::path generator = k.generator(1, "x");
    // These permissions replace the earlier ones, so the script loses its execute bit and can be
    // read but not started.
    fs::permissions(generator, fs::perms::owner_read | fs::perms::owner_write);
    manager.SetGeneratorPath(generator);
    manager.createClicked("");
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"message", kCreateProcessFailed}}));

    // A Windows generator with no wine to run it.
    k.ui.boxes.clear();
    const char* oldPath = std::getenv("PATH");
    // The value is copied because the pointer from getenv may no longer hold once setenv changes
    // PATH. It is put back before the check, so later tests find their commands.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", k.dir.path().c_str(), 1);
    manager.SetGeneratorPath(k.dir.write("FLGenKey.exe", "MZ"));
    manager.createClicked("");
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"message", kCreateProcessFailed}}));
}

TEST(CreateKey, NoToReplacingRunsNothing)
{
    Korvane k;
    k.write("NewUserKey.reg", "old key");
    auto manager = k.manager();
    manager.SetGeneratorPath(k.generator(1, "new key"));
    manager.createClicked("");
    // This question names the full path, while the one for a save names the file alone.
    EXPECT_EQ(k.ui.boxes, (std::vector<Box>{{"question", "Файл " + k.file("NewUserKey.reg").string() + " уже существует. Заменить его?"}}));
    EXPECT_FALSE(k.generatorRan());
    EXPECT_EQ(k.ui.refreshes, 0);
    EXPECT_EQ(k.read("NewUserKey.reg"), "old key");
}

TEST(CreateKey, OldKeyIsReplacedOnlyByAFinishedNewOne)
{
    {
        Korvane k;
        k.write("NewUserKey.reg", "old key");
        k.ui.answers = {true};
        auto manager = k.manager();
        manager.SetGeneratorPath(k.generator(1, "new key"));
        manager.createClicked("");
        EXPECT_EQ(k.read("NewUserKey.reg"), "new key");
        EXPECT_EQ(k.manager().keyFiles(), std::vector<fs::path>{"NewUserKey.reg"});
    }
    // The script writes to its target before it exits with an error, so the old key survives only
    // if that half key does not stay in its place. The list shows that no second key file is left
    // beside it.
    for (const int code : {3, 2}) {
        Korvane k;
        k.write("NewUserKey.reg", "old key");
        k.ui.answers = {true};
        auto manager = k.manager();
        manager.SetGeneratorPath(k.generator(code, "half a key"));
        manager.createClicked("");
        EXPECT_EQ(k.read("NewUserKey.reg"), "old key") << code;
        EXPECT_EQ(k.manager().keyFiles(), std::vector<fs::path>{"NewUserKey.reg"}) << code;
    }
    {
        Korvane k;
        k.write("NewUserKey.reg", "old key");
        k.ui.answers = {true};
        auto manager = k.manager();
        // This generator reports code 1 but writes nothing. The old key still lies under the
        // target name, and that must not pass for a new one: the error appears all the same.
        manager.SetGeneratorPath(k.generator(1));
        manager.createClicked("");
        EXPECT_EQ(k.ui.boxes.back(), (Box{"error", kNoTargetName}));
        EXPECT_EQ(k.read("NewUserKey.reg"), "old key");
    }
}
