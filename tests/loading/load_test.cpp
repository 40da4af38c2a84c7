/*
 * Runs CTools::Load on installs written to a temporary folder and checks what it takes from
 * freelancer.ini, what it reports and what a second load leaves behind. The fixture's sink
 * collects both the messages of the tools and those sent through the global report sink. The last
 * test, built except on Windows, puts FIFOs where the load expects files; it runs the load on a
 * second thread, so that a load that blocks becomes a failure instead of a hang.
 */
#include "bini_encoder.h"
#include "loading/file_access.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The store is declared before the tools because they are constructed with a reference to it, and
// members are built in order of declaration.
class Load : public testing::Test {
protected:
    void SetUp() override
    {
        tools.setSink(&sink);
        setReportSink(&sink);
    }
    // The report sink is global while the sink is a member of the fixture, so the pointer has to
    // be cleared before the fixture is destroyed.
    void TearDown() override { setReportSink(nullptr); }

    CGameData store;
    CTools tools{store};
    RecordingSink sink;
    TempDir dir;
};

TEST_F(Load, WrongFolderShowsBothMessagesAndFails)
{
    const std::string install = dir.str() + nativeSeparators("/nothing");
    // Nothing exists below this path, so the messages have to show it as it was built, with
    // "/Exe/freelancer.ini" added to the folder as given.
    EXPECT_FALSE(tools.Load(install.c_str(), true));
    EXPECT_EQ(sink.texts(), (std::vector<std::string>{
                                "Failed to open " + install + nativeSeparators("/Exe/freelancer.ini"),
                                "This does not seem to be the correct Freelancer install directory\n" + install}));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
}

TEST_F(Load, ReadsTheListsAndDataFolderOfFreelancerIni)
{
    // Covers what real files contain: CR LF line ends, a comment after a value, an indented key
    // and a key given twice. Values are expected in lower case, and the repeated key collects both
    // files in order.
    dir.write("EXE/Freelancer.ini",
              "[Freelancer]\r\ndata path = ..\\DATA   ; comment\r\n"
              "[Resources]\r\nDLL = Names.dll\r\n"
              "[Data]\r\n  ships = SHIPS\\shiparch.ini\r\nequipment = equipment\\a.ini\r\nequipment = equipment\\b.ini\r\n");
    const std::string install = dir.str() + nativeSeparators("/");
    // The result is not checked, because the listed files do not exist; only what came from
    // freelancer.ini matters here.
    tools.Load(install.c_str(), true);
    EXPECT_EQ(tools.installDir, dir.str());
    EXPECT_EQ(tools.dataDir, dir.str() + nativeSeparators("/data/"));
    EXPECT_EQ(tools.shipsFiles, std::vector<std::string>{"ships\\shiparch.ini"});
    EXPECT_EQ(tools.equipmentFiles, (std::vector<std::string>{"equipment\\a.ini", "equipment\\b.ini"}));
    ASSERT_EQ(tools.resourceDlls.size(), 1u);
    EXPECT_EQ(tools.resourceDlls[0].name, "names.dll");
    EXPECT_EQ(sink.statuses.front(), "Loading " + dir.str() + nativeSeparators("/Exe/freelancer.ini"));
}

TEST_F(Load, BinaryFreelancerIniIsDecodedFirst)
{
    // The folder is called gamedata so that the default data folder cannot make the test pass when
    // the binary text was not decoded.
    dir.write("EXE/freelancer.ini", encodeBini("[Freelancer]\ndata path = ..\\gamedata\n[Data]\ngoods = goods.ini\n"));
    tools.Load(dir.str().c_str(), true);
    EXPECT_EQ(tools.dataDir, dir.str() + nativeSeparators("/gamedata/"));
    EXPECT_EQ(tools.goodsFiles, std::vector<std::string>{"goods.ini"});
}

TEST_F(Load, AReloadForgetsThePreviousInstall)
{
    dir.write("one/EXE/freelancer.ini", "[Data]\nships = one.ini\n[Resources]\ndll = one.dll\n");
    dir.write("two/EXE/freelancer.ini", "[Data]\ngoods = two.ini\n");
    tools.Load((dir.str() + nativeSeparators("/one")).c_str(), true);
    // The second install names no ships and no DLL, so anything left in those lists would come
    // from the first.
    tools.Load((dir.str() + nativeSeparators("/two")).c_str(), true);
    EXPECT_TRUE(tools.shipsFiles.empty());
    EXPECT_TRUE(tools.resourceDlls.empty());
    EXPECT_EQ(tools.goodsFiles, std::vector<std::string>{"two.ini"});
    // A null folder keeps the current one.
    tools.Load(nullptr, true);
    // The file is read again, and one entry instead of two shows that the lists are emptied before
    // they are filled.
    EXPECT_EQ(tools.goodsFiles, std::vector<std::string>{"two.ini"});
}

#ifndef _WIN32
// Opening a FIFO waits for its other end. Should the load wait on one anyway, the ends are
// opened here so that it goes on, and the test fails rather than hangs.
bool finishesWithoutWaiting(std::future<void>& work, const std::vector<std::string>& fifos)
{
    if (work.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
        return true;
    std::vector<int> readers; // release a writer, and keep its writes from failing
    // With O_NONBLOCK, opening a FIFO for reading succeeds at once even without a writer.
    for (const std::string& fifo : fifos)
        readers.push_back(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    // Repeated until the work ends, since a load released from one FIFO may go on to wait on the
    // next. Returning earlier would not help: the future of std::async waits for its task when
    // destroyed, so the test would hang there.
    while (work.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        for (const std::string& fifo : fifos)
            if (const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                close(fd); // releases a reader, which then meets the end of the file
    // Closed only now, because a writer without any reader left would fail or be stopped by a
    // signal.
    for (const int fd : readers)
        if (fd >= 0)
            close(fd);
    return false;
}

TEST_F(Load, FifosAreRefusedWithoutWaiting)
{
    // The FIFO is listed before a normal ships file, so that the one ship counted at the end
    // proves the list went on after the refusal.
    dir.write("EXE/freelancer.ini", "[Freelancer]\ndata path = ..\\data\n[Resources]\ndll = names.dll\n"
                                    "[Data]\nships = ships\\fifo.ini\nships = ships\\ships.ini\n");
    dir.write("DATA/MISSIONS/Empathy.ini", "");
    dir.write("DATA/MISSIONS/mbases.ini", "");
    dir.write("DATA/SHIPS/ships.ini", "[Ship]\nnickname = mx_ship\n");
    const std::string dataFifo = dir.str() + nativeSeparators("/DATA/SHIPS/fifo.ini");
    const std::string dllFifo = dir.str() + nativeSeparators("/EXE/names.dll");
    const std::string cacheFifo = dir.str() + nativeSeparators("/ZedrinData.bin");
    const std::string tempFifo = dir.str() + nativeSeparators("/zdrini.tmp");
    // mkfifo creates no folders; the files written above have already made EXE and DATA/SHIPS.
    for (const std::string* fifo : {&dataFifo, &dllFifo, &cacheFifo, &tempFifo})
        ASSERT_EQ(mkfifo(fifo->c_str(), 0600), 0) << *fifo;

    tools.cachePath = cacheFifo;
    std::string name;
    // Both start as true, so a false at the end can only come from the calls themselves.
    bool named = true;
    bool tempWritten = true;
    auto work = std::async(std::launch::async, [&] {
        // The other tests pass true; with false the cache file is tried as well, which the message
        // naming its FIFO confirms.
        tools.Load(dir.str().c_str(), false);
        named = tools.loadString(0x10001, name);
        tempWritten = writePrivateFile(tempFifo, "text");
    });
    ASSERT_TRUE(finishesWithoutWaiting(work, {dataFifo, dllFifo, cacheFifo, tempFifo}));

    // Read only after the work has finished, so the two threads do not use the sink at the same
    // time.
    const std::vector<std::string> texts = sink.texts();
    auto shown = [&texts](const std::string& part) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != t.npos; });
    };
    EXPECT_TRUE(shown(cacheFifo));
    EXPECT_TRUE(shown("Failed to parse " + dir.str() + nativeSeparators("/data/ships/fifo.ini")));
    EXPECT_TRUE(shown("Failed to load resource DLL " + dir.str() + nativeSeparators("/Exe/names.dll")));
    EXPECT_FALSE(named);
    EXPECT_FALSE(tempWritten);
    EXPECT_EQ(store.ships.count(), 1u);
}
#endif

} // namespace
