// Korvane against Debian's real Wine: one private prefix for the whole program, made by the
// first wine command (some seconds), and a real wineserver. Skipped where wine is not installed.
#include "identity/identity_texts.h"
#include "identity/key_file.h"
#include "identity/key_manager.h"
#include "platform/process.h"
#include "platform/wine_prefix.h"
#include "platform/wine_registry.h"

#include "identity/scripted_ui.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace korvane;
using namespace platform;
using namespace korvane_texts;

namespace fs = std::filesystem;

namespace {

// The reg tool wants the root key in front of the path, whereas WineRegistry takes kIdentityKey
// without it.
const std::string kKey = std::string("HKCU\\") + kIdentityKey;

// Runs a command with the test's environment; its standard output, or nothing when it failed.
std::optional<std::string> output(const std::vector<std::string>& argv)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], 1);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        // execvp wants an array of plain pointers closed by a null one. The strings stay owned by
        // argv, which outlives the call.
        std::vector<char*> args;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The pipe is emptied before the wait, because a child with more output than the pipe holds
    // would block and not exit. The loop ends once all write ends are closed, so the parent had to
    // close its own first.
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A command that could not be started ends here as well, since the child then exits with 127.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

bool run(const std::vector<std::string>& argv)
{
    const ProcessResult result = runProcess(argv, {{}, true});
    return result.started && result.exitCode == 0;
}

void stopServer()
{
    // The first command ends the server and the second waits until it is gone. The wait matters
    // because the server writes user.reg on its way out, and tests read that file next. With no
    // server running the first command fails, so the results are not looked at.
    run({"wineserver", "-k"});
    run({"wineserver", "-w"});
}

// The private prefix, made once for the whole program (the stand-in generator's tests run in it
// too) by its first wine command.
class WinePrefix : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Without wine home_ stays null, and made() then tells every test to skip.
        if (!runProcess({"wine", "--version"}, {{}, true}).started)
            return;
        home_ = std::make_unique<TempDir>();
        ::setenv("WINEPREFIX", prefix().c_str(), 1);
        ::setenv("WINEDEBUG", "-all", 1);
        // The arguments of wine and of its reg tool travel as UTF-8.
        ::setenv("LC_ALL", "C.UTF-8", 1);
        // Any wine command makes a missing prefix, and this one also adds a key of its own.
        // Stopping the server afterwards brings the registry to disk, where SetUp of the tests
        // looks for user.reg.
        run({"wine", "reg", "add", "HKCU\\Software\\KorvaneTest", "/f"});
        stopServer();
    }
    void TearDown() override
    {
        // The server has to be gone before its prefix is deleted from under it.
        if (home_)
            stopServer();
        home_.reset();
    }

    static bool made() { return home_ != nullptr; }
    // May be called only when made() is true, because it follows the pointer without a check.
    static fs::path prefix() { return home_->path() / "prefix"; }

private:
    static std::unique_ptr<TempDir> home_;
};

std::unique_ptr<TempDir> WinePrefix::home_;
// Setting this variable registers the environment before main runs the tests. GoogleTest takes
// over the object and deletes it, so nothing here may.
[[maybe_unused]] const auto* const kWinePrefix = ::testing::AddGlobalTestEnvironment(new WinePrefix);

// Every test starts with the prefix's server stopped.
class RealWine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!WinePrefix::made())
            GTEST_SKIP() << "wine is not installed (Debian: apt-get install wine wine64)";
        ASSERT_TRUE(fs::is_regular_file(userReg())) << "wine made no prefix at " << prefix();
        stopServer();
        // The delete fails when no earlier test left the key, and that is fine. The command itself
        // starts a server, hence the second stop.
        run({"wine", "reg", "delete", kKey, "/f"});
        stopServer();
    }

    static fs::path prefix() { return WinePrefix::prefix(); }
    static fs::path userReg() { return prefix() / "user.reg"; }
    // With -p the server stays after its last client has gone. Without it, it could end by itself
    // in the middle of a test.
    static void startServer() { ASSERT_TRUE(run({"wineserver", "-p"})); }

    // A key file in code page 1251 beside the test's program folder.
    fs::path keyFile(const std::string& bytes) const
    {
        const fs::path file = dir_.path() / "key.reg";
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    TempDir dir_;
    ScriptedUi ui_;
};

// "Пилот" in code page 1251, and as Wine's user.reg escapes it.
const std::string kPilot1251 = "\xCF\xE8\xEB\xEE\xF2";
// One escape stands for each byte above: CF is 41f, E8 is 438, EB is 43b, EE is 43e and F2 is 442.
const std::string kPilotEscaped = "\\x41f\\x438\\x43b\\x43e\\x442";

std::string readValue(const fs::path& prefix, const char* name)
{
    // A new WineRegistry reads what is stored now, apart from the one under test. The marker keeps
    // a missing value distinct from an empty one in the comparison.
    WineRegistry registry(prefix);
    registry.openKey(kIdentityKey, false);
    const auto value = registry.readString(name);
    registry.closeKey();
    return value.value_or("<missing>");
}

} // namespace

TEST_F(RealWine, TheRunningServerIsFoundWhereWineKeepsIt)
{
    EXPECT_FALSE(wineServerRunning(prefix(), WineServerPlaces::system()));
    startServer();
    EXPECT_TRUE(wineServerRunning(prefix(), WineServerPlaces::system()));
    stopServer();
    EXPECT_FALSE(wineServerRunning(prefix(), WineServerPlaces::system()));
}

TEST_F(RealWine, LoadWhileTheServerRunsReachesWineAndLasts)
{
    startServer();
    WineRegistry registry(prefix());
    KeyManager manager(registry, ui_, dir_.path());
    manager.CodePage = 1251;
    // The signature has quotes, a blank and a backslash at its end. On a Windows command line a
    // backslash before a closing quote would escape it, so this value shows wrong quoting on the
    // way through wine.
    manager.loadClicked(keyFile(formatKeyFile(kPilot1251, "sig 'q' C:\\x\\")));
    EXPECT_TRUE(ui_.boxes.empty());

    // The server has not been stopped yet, so this asks what it holds in memory. The checks after
    // stopServer look at what it then wrote to disk.
    const auto query = output({"wine", "reg", "query", kKey, "/v", kAccountNameSig});
    ASSERT_TRUE(query) << "wine reg query found no value at once";
    EXPECT_NE(query->find("sig 'q' C:\\x\\"), std::string::npos) << *query;

    stopServer();
    EXPECT_EQ(readValue(prefix(), kAccountName), "Пилот");
    EXPECT_EQ(readValue(prefix(), kAccountNameSig), "sig 'q' C:\\x\\");
    EXPECT_NE(readFile(userReg().string()).find("\"MPAccountName\"=\"" + kPilotEscaped + "\""), std::string::npos);
}

TEST_F(RealWine, WithoutWineALoadUnderTheServerIsRefused)
{
    startServer();
    const std::string before = readFile(userReg().string());
    WineRegistry registry(prefix(), WineServerPlaces::system(), WineRegistry::systemFileTime, "/nonexistent/wine");
    KeyManager manager(registry, ui_, dir_.path());
    manager.loadClicked(keyFile(formatKeyFile("name", "sig")));
    EXPECT_EQ(ui_.boxes, (std::vector<ScriptedUi::Box>{{"warning", kWineServerRunning}}));
    EXPECT_EQ(readFile(userReg().string()), before);
    // The query fails for a value that does not exist, so an empty result means the server did not
    // get the name either.
    EXPECT_FALSE(output({"wine", "reg", "query", kKey, "/v", kAccountName}));
}

TEST_F(RealWine, WineReadsTheFileKorvaneWrote)
{
    const std::string before = readFile(userReg().string());
    WineRegistry registry(prefix());
    KeyManager manager(registry, ui_, dir_.path());
    manager.CodePage = 1251;
    manager.loadClicked(keyFile(formatKeyFile(kPilot1251, "signature")));
    EXPECT_TRUE(ui_.boxes.empty());
    const std::string written = readFile(userReg().string());
    // The header is taken as everything before the first empty line, and the file has to start
    // with the same bytes after the load.
    EXPECT_TRUE(written.starts_with(before.substr(0, before.find("\n\n")))) << "the header is kept";

    // No server ran during the load, so this command starts one, which has to read the file just
    // written.
    const auto query = output({"wine", "reg", "query", kKey, "/v", kAccountNameSig});
    ASSERT_TRUE(query);
    EXPECT_NE(query->find("signature"), std::string::npos) << *query;
    stopServer();
    EXPECT_EQ(readValue(prefix(), kAccountName), "Пилот");
    EXPECT_EQ(readValue(prefix(), kAccountNameSig), "signature");
}

TEST_F(RealWine, ExportsWhatWineSetWithTheExactBytes)
{
    ASSERT_TRUE(run({"wine", "reg", "add", kKey, "/v", kAccountName, "/t", "REG_SZ", "/d", "Пилот", "/f"}));
    ASSERT_TRUE(run({"wine", "reg", "add", kKey, "/v", kAccountNameSig, "/t", "REG_SZ", "/d", "0a1b2c", "/f"}));
    // The two values are in the server's memory until it ends; stopping it puts them into user.reg
    // for the save to read.
    stopServer();
    WineRegistry registry(prefix());
    KeyManager manager(registry, ui_, dir_.path());
    manager.CodePage = 1251;
    manager.saveClicked("exported");
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(readFile((dir_.path() / "exported.reg").string()), formatKeyFile(kPilot1251, "0a1b2c"));
}

// The server writes user.reg back only now and then: a save while it runs reads what it holds.
TEST_F(RealWine, ASaveWhileTheServerRunsGivesTheValuesSetAMomentBefore)
{
    ASSERT_TRUE(run({"wine", "reg", "add", kKey, "/v", kAccountName, "/t", "REG_SZ", "/d", "old", "/f"}));
    ASSERT_TRUE(run({"wine", "reg", "add", kKey, "/v", kAccountNameSig, "/t", "REG_SZ", "/d", "old-sig", "/f"}));
    // The stop puts the old values on disk, and the new ones below are set under a fresh server. A
    // save that took them from user.reg could therefore come out with old and old-sig.
    stopServer();
    startServer();
    ASSERT_TRUE(run({"wine", "reg", "add", kKey, "/v", kAccountName, "/t", "REG_SZ", "/d", "Пилот", "/f"}));
    ASSERT_TRUE(run({"wine", "reg", "add", kKey, "/v", kAccountNameSig, "/t", "REG_SZ", "/d", "new \"sig\" C:\\x\\", "/f"}));

    WineRegistry registry(prefix());
    KeyManager manager(registry, ui_, dir_.path());
    manager.CodePage = 1251;
    manager.saveClicked("now");
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(readFile((dir_.path() / "now.reg").string()), formatKeyFile(kPilot1251, "new \"sig\" C:\\x\\"));

    // Without a wine to ask, nothing is saved, and the warning says why.
    WineRegistry noWine(prefix(), WineServerPlaces::system(), WineRegistry::systemFileTime, "/nonexistent/wine");
    KeyManager refused(noWine, ui_, dir_.path());
    refused.saveClicked("stale");
    // The warning is not the one a refused load gives: here the values cannot be read, so no file
    // with outdated ones is made.
    EXPECT_EQ(ui_.boxes, (std::vector<ScriptedUi::Box>{{"warning", kWineServerNotReadable}}));
    EXPECT_FALSE(fs::exists(dir_.path() / "stale.reg"));
}

TEST_F(RealWine, ASaveWithoutAnIdentityChangesNothing)
{
    const std::string before = readFile(userReg().string());
    WineRegistry registry(prefix());
    KeyManager manager(registry, ui_, dir_.path());
    manager.saveClicked("");
    EXPECT_EQ(readFile(userReg().string()), before);

    startServer();
    manager.saveClicked("");
    // The server is asked directly, because a key created in its memory need not be in user.reg
    // yet.
    EXPECT_FALSE(output({"wine", "reg", "query", kKey})) << "the key was created";
    EXPECT_EQ(ui_.boxes, (std::vector<ScriptedUi::Box>{{"message", kNoIdentity}, {"message", kNoIdentity}}));
    EXPECT_FALSE(fs::exists(dir_.path() / "UserKey.reg"));
}
