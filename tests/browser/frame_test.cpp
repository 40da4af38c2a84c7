/*
 * Drives the main window as a user would, on the sample install, on altered copies of it and on
 * empty folders, and checks lists, menus, keys, boxes and status texts. Most tests build a
 * Browser, whose load is already under way when its constructor returns: checks of the loading
 * state must come before waitForLoad, checks of filled lists after it. Results that arrive later
 * still, such as trade routes, the infocard page or a late box, are awaited with the QTRY macros.
 * Where a table or card is compared as a whole, the expected text comes from zedrin-cli, so window
 * and command line must agree.
 */
#include "frame_test.h"

#include "browser/filter_edit.h"
#include "browser/job_runner.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/main_frame.h"
#include "browser/route_bar.h"
#include "browser/text_infocard_pane.h"
#include "browser/zedrin_app.h"
#include "browser/zedrin_view.h"
#include "browser_fixture.h"
#include "model/records.h"
#include "platform/memory_registry.h"
#include "sample_session.h"
#include "support/changed_sample.h"
#include "views/route_list.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

// Qt Test calls init before and cleanup after each test function, so showBlank_ lives for one test
// at a time. Tests here count on Show Blank being on at their start, and some switch it off
// through the menu.
void FrameTest::init() { showBlank_.emplace(true); }
void FrameTest::cleanup() { showBlank_.reset(); }

// Looks at the window twice, during the load and after it. The commands that would disturb a
// running load (Location, Reload, Exit) are disabled in the first look, and Location and Exit are
// enabled again in the second.
void FrameTest::startLoadsTheStoredFolderAndFillsTheLists()
{
    Browser b;
    QCOMPARE(b.app.frame()->windowTitle(), QStringLiteral("Zedrin"));
    QCOMPARE(b.app.doc().installDir, sampleInstall().toStdString());
    QVERIFY(b.app.doc().loading());
    QVERIFY(!b.app.frame()->action(Command::Location)->isEnabled());
    QVERIFY(!b.app.frame()->action(Command::Reload)->isEnabled());
    QVERIFY(!b.app.frame()->action(Command::Exit)->isEnabled());
    QVERIFY(b.waitForLoad());
    QVERIFY(!b.app.doc().loading());
    QVERIFY(b.app.frame()->action(Command::Location)->isEnabled());
    QVERIFY(b.app.frame()->action(Command::Exit)->isEnabled());
    QCOMPARE(b.app.mainView->listModel(ListId::Bases).rowCount(), 4);
    QCOMPARE(b.app.frame()->statusText(), QStringLiteral("Freelancer ini files succesfully loaded."));
    QCOMPARE(b.app.frame()->installFolderText(), QDir::toNativeSeparators(sampleInstall()));
    QVERIFY(b.boxes.empty());
    // The Infocard command waits for the page.
    QVERIFY(!b.app.frame()->action(Command::Infocard)->isEnabled());
    QVERIFY(b.app.frame()->action(Command::Infocard)->isChecked());
    QVERIFY(b.app.frame()->action(Command::ShowBlank)->isChecked());
}

// An empty folder has no game in it, so the load fails at freelancer.ini. The failure must still
// end the load in the normal way: lists filled with nothing, status text set, and Reload enabled
// so that the user can try again.
void FrameTest::failedLoadShowsItsBoxesAndStillFillsTheLists()
{
    QTemporaryDir empty;
    Browser b(empty.path().toStdString());
    QVERIFY(b.waitForLoad());
    QCOMPARE(b.app.frame()->statusText(), QStringLiteral("Freelancer ini files not loaded."));
    QVERIFY(!b.boxes.empty());
    QCOMPARE(b.boxes.front().icon, MessageIcon::Exclamation);
    QVERIFY(b.boxes.front().text.contains(QStringLiteral("freelancer.ini")));
    QCOMPARE(b.app.mainView->listModel(ListId::Bases).rowCount(), 0);
    QVERIFY(b.app.frame()->action(Command::Reload)->isEnabled());
    // The folder given for the run is not stored.
    QCOMPARE(b.registry.value(kGameKey, "ZedrinIniFiles"), std::optional<std::string>(sampleInstall().toStdString()));
}

// Toggles the setting while the records are still being loaded. The toggle must change the flag
// and the check mark at once but leave the list alone, since a refill at that point would run
// beside the load.
void FrameTest::showBlankDuringALoadWaitsForItsFill()
{
    Browser b;
    QVERIFY(b.app.doc().loading());
    b.app.frame()->action(Command::ShowBlank)->trigger();
    QVERIFY(!CFLListCtrl::showBlank());
    QVERIFY(!b.app.frame()->action(Command::ShowBlank)->isChecked());
    QCOMPARE(b.app.mainView->listModel(ListId::Guns).rowCount(), 0); // nothing filled beside the load
    QVERIFY(b.waitForLoad());
    QCOMPARE(b.app.mainView->listModel(ListId::Guns).rowCount(), 2); // the load's fill follows the setting
}

void FrameTest::missingLibraryBoxComesAfterTheListsAreFilled()
{
    // The names library is looked up while the window fills its lists: its box waits until they are.
    QTemporaryDir copy;
    // The copy goes into a subfolder because the temporary folder itself already exists and is
    // removed, with all it holds, when copy ends.
    const QString install = copy.path() + "/Meridian";
    // Passing the paths as UTF-16 keeps names outside ASCII intact on Windows, where a narrow
    // string would be read in the system's code page. Without the recursive option the subfolders'
    // contents would be left out.
    std::filesystem::copy(std::filesystem::path(sampleInstall().toStdU16String()),
                          std::filesystem::path(install.toStdU16String()), std::filesystem::copy_options::recursive);
    // Only the names library goes. The ini files stay whole, so the load itself succeeds and the
    // missing library is noticed only when names are needed.
    QVERIFY(QFile::remove(install + "/EXE/MeridianNames.dll"));
    Browser b(install.toStdString());
    std::vector<int> rowsAtBox;
    // Replaced before waitForLoad, so that no box can be shown before the hook is in place. It
    // notes how many ships are listed at the moment of each box: 3 means the fill was done, 0
    // would mean the box came first. It also fills b.boxes itself, which the checks below read.
    b.app.frame()->presentBox = [&](const QString& text, MessageIcon icon) {
        b.boxes.push_back({text, icon});
        rowsAtBox.push_back(b.app.mainView->listModel(ListId::Ships).rowCount());
    };
    QVERIFY(b.waitForLoad());
    // The box may come after waitForLoad has returned, so it is awaited and not just looked for.
    QTRY_VERIFY(!b.boxes.empty());
    QVERIFY(b.boxes.front().text.startsWith(QStringLiteral("Failed to load resource DLL")));
    QCOMPARE(rowsAtBox.front(), 3);
    // Without the library a ship has no name to show, and its nickname in brackets takes the
    // name's place.
    QCOMPARE(b.app.mainView->listModel(ListId::Ships).index(0, 0).data().toString(), QStringLiteral("[mx_heron]"));
}

void FrameTest::missingPaneModuleIsSaidAndTheListsStay()
{
#ifndef ZEDRIN_HAVE_WEB_PANE
    // QSKIP returns from the test function, so in a build without the web pane nothing below it
    // runs.
    QSKIP("this build's pane is the rich-text one, which needs no module");
#endif
    // The test program has no pane module beside it, as a broken install would not.
    Browser b;
    QVERIFY(b.waitForLoad());
    // The pane is started by hand once the load is over, so the one box expected below can only
    // come from the pane and not from the load.
    b.app.mainView->startInfocardPane();
    QTRY_COMPARE(b.boxes.size(), std::size_t(1));
    QVERIFY(b.boxes.front().text.startsWith(QStringLiteral("The infocard pane could not be started.\n")));
    QVERIFY(b.boxes.front().text.contains(QStringLiteral("zedrin_infocard")));
    QCOMPARE(b.app.mainView->infocardPane(), nullptr);
    QVERIFY(!b.app.frame()->action(Command::Infocard)->isEnabled());
    QCOMPARE(b.app.mainView->listModel(ListId::Ships).rowCount(), 3);
}

void FrameTest::textPaneShowsTheSelectedCardAndLoadsNothing()
{
    Browser b;
    // The factory must be set before startInfocardPane is called below. With it the rich-text pane
    // is tested in every build, also in one that has the web pane.
    b.app.mainView->createInfocardPane = [](QWidget* parent, QString&) { return new CTextInfocardPane(parent); };
    QVERIFY(b.waitForLoad());
    b.app.mainView->startInfocardPane();
    QTRY_VERIFY(b.app.frame()->action(Command::Infocard)->isEnabled());
    auto* pane = qobject_cast<CTextInfocardPane*>(b.app.mainView->infocardPane()->widget());
    QVERIFY(pane);

    // The card of the selected base, as zedrin-cli converts it, under the page's caption.
    CZedrinView& view = *b.app.mainView;
    view.selectTab(TabBases);
    view.openRecord(ListId::Bases, base("mx01_01_base", b.app.doc().store()));
    QTextDocument card;
    // The expected HTML goes through a QTextDocument as well, so both sides are compared as plain
    // text after the same conversion and differences in markup do not count. The output's last
    // character is cut off before the conversion.
    card.setHtml(QStringLiteral("<p><b>infocard</b></p>") + expectedOutput({"infocard", "bases", "mx01_01_base"}).chopped(1));
    QTRY_COMPARE(pane->toPlainText(), card.toPlainText());

    // A card's image on the disk is not read, and a click on a link goes nowhere.
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("dot.png"));
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    // The image is a real, readable file. An empty resource below therefore means that the pane
    // did not read it, not that there was nothing to read.
    QVERIFY(dot.save(image));
    const QUrl url = QUrl::fromLocalFile(image);
    pane->setInfocardHtml(QStringLiteral("<p><img src=\"%1\"> <a href=\"%2\">link</a></p>").arg(url.toString(), url.toString()));
    const QVariant loaded = pane->document()->resource(QTextDocument::ImageResource, url);
    // A document resource can be held as raw bytes or as a decoded image, so both forms have to be
    // empty.
    QVERIFY(loaded.toByteArray().isEmpty() && loaded.value<QImage>().isNull());
    QVERIFY(!pane->openLinks() && !pane->openExternalLinks());
    QVERIFY(pane->isReadOnly());
}

void FrameTest::endingWhileTheLoadWaitsForABoxDoesNotHang()
{
    // The load of a folder without the game stops at a box; the window's thread ends before it
    // gets to the box, as when the program is told to quit.
    QTemporaryDir empty;
    // Built without the Browser fixture, because the test needs a box that nobody answers and has
    // to choose for itself when the application is destroyed. The registry factory returns null,
    // so there is no stored folder to read, and the install is given to InitInstance.
    auto app = std::make_unique<CZedrinApp>([] { return std::unique_ptr<platform::IRegistry>(); }, std::string());
    app->startInfocardPane = false;
    app->InitInstance(empty.path().toStdString(), false);
    QDeadlineTimer deadline(30000);
    // Waits by sleeping and not by QTest::qWait, which would process events and let the window
    // reach the box. The deadline of 30 seconds ends the loop if no box ever waits, and the next
    // check then fails.
    while (app->doc().boxesWaiting() == 0 && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // no events: nobody answers
    QCOMPARE(app->doc().boxesWaiting(), 1);

    std::atomic<bool> ended{false};
    // If the end hangs, this thread hangs in app.reset() and can report nothing, so a second
    // thread watches it. After 300 rounds of 100 ms, 30 seconds, it prints the reason and leaves
    // with _Exit, which runs no destructors that could hang in turn. No check may stand between
    // here and the join: a failing one returns, and destroying a thread not yet joined terminates
    // the program.
    std::thread watchdog([&] {
        for (int i = 0; i < 300 && !ended; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!ended) {
            std::fputs("the window's end waits for the load, which waits for its box\n", stderr);
            std::_Exit(1);
        }
    });
    // The step under test: destroying the application must release the load from its wait for the
    // box. The flag is set only afterwards, so the watchdog covers the whole of it.
    app.reset();
    ended = true;
    watchdog.join();
}

// QWidget::close returns false when the window refuses the close event. During a load it must
// refuse and stay visible; once the load is over the same call succeeds.
void FrameTest::closeIsIgnoredWhileLoading()
{
    Browser b;
    QVERIFY(b.app.doc().loading());
    QVERIFY(!b.app.frame()->close());
    QVERIFY(b.app.frame()->isVisible());
    QVERIFY(b.waitForLoad());
    QVERIFY(b.app.frame()->close());
}

void FrameTest::tabCyclesTheFirstElevenTabs()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    QWidget& bases = view.listView(ListId::Bases);
    bases.setFocus();
    // Backwards from tab 0 wraps to tab 10, the last of the eleven, and Tab from there wraps to 0
    // again.
    QTest::keyClick(&bases, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(view.currentTab(), 10);
    QCOMPARE(view.tabBar()->currentIndex(), 10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(view.currentTab(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(view.currentTab(), 1);
    // The lists of the new tab are the ones shown.
    QVERIFY(view.listView(ListId::FactionReps).isVisible());
    QVERIFY(!view.listView(ListId::BaseGoods).isVisible());
    // Tab 11 lies outside the cycle and can be reached by other means only. Tab pressed there goes
    // into the cycle at 0, not on to 12.
    view.selectTab(11);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : b.app.frame(), Qt::Key_Tab);
    QCOMPARE(view.currentTab(), 0);
}

void FrameTest::ctrlTabReachesEveryTabAndF6EveryArea()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    b.app.frame()->activateWindow();
    // QApplication::focusWidget() is null unless a window of the program is active, so without
    // this wait the key presses and focus checks below would have no widget to work on.
    QVERIFY(QTest::qWaitForWindowActive(b.app.frame()));
    view.listView(ListId::Bases).setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &view.listView(ListId::Bases));

    // Ctrl+Tab goes through every tab, Ship Details and Trade Routes included, focusing the upper list.
    for (int tab = 1; tab <= kTabCount; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        // The loop makes kTabCount steps from tab 0. The remainder turns the last step's number,
        // kTabCount, into 0, so the wrap from the last tab to the first is checked too.
        QCOMPARE(view.currentTab(), tab % kTabCount);
        QCOMPARE(QApplication::focusWidget(), &view.listView(kTabs[tab % kTabCount].upper));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(view.currentTab(), kTabCount - 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view.currentTab(), kTabCount - 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(view.currentTab(), kTabCount - 1);
    // Tab, which cycles the first eleven tabs, leaves the focus in the new tab's upper list too.
    view.selectTab(TabGuns);
    view.listView(ListId::Guns).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(view.currentTab(), int(TabGunModifiers));
    // Guns and gun modifiers share the same upper list, so this Tab changes the tab but not the
    // focused widget. The next Tab, to the missiles, does move the focus.
    QTRY_COMPARE(QApplication::focusWidget(), &view.listView(ListId::Guns));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), &view.listView(ListId::Missiles));

    // F6 from the upper list: the lower filter field, then the lower list, where Enter opens the row's record.
    view.selectTab(TabBases);
    view.openRecord(ListId::Bases, base("mx01_01_base", b.app.doc().store()));
    CFLListView& goods = view.listView(ListId::BaseGoods);
    QVERIFY(goods.model()->rowCount() > 0);
    view.listView(ListId::Bases).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), &view.filterEdit(ListId::BaseGoods));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), &goods);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &view.filterEdit(ListId::BaseGoods));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    goods.selectRow(0);
    // The record is noted before Enter is pressed, as the key leaves this tab. selectRow(0) picks
    // the first row shown, and selectedRow gives the number by which the list model knows it.
    const void* linked = view.listModel(ListId::BaseGoods).list().linkedRecord(goods.selectedRow());
    QVERIFY(linked);
    QTest::keyClick(&goods, Qt::Key_Return);
    QVERIFY(view.currentTab() != int(TabBases));
    // Which tab opens depends on the kind of good in that first row, so the test takes the tab it
    // finds and checks that its upper list has the linked record selected.
    const ListId opened = kTabs[view.currentTab()].upper;
    QCOMPARE(view.listModel(opened).record(view.listView(opened).selectedRow()), linked);
    // The opened record's list has the focus; without the pane the upper filter field comes round to the lower list.
    QCOMPARE(QApplication::focusWidget(), &view.listView(opened));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &view.filterEdit(opened));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &view.listView(kTabs[view.currentTab()].lower));
}

void FrameTest::acceleratorsAreUniqueInEachMenu()
{
    Browser b;
    for (QAction* menuAction : b.app.frame()->menuBar()->actions()) {
        QStringList keys;
        for (QAction* action : menuAction->menu()->actions()) {
            // In a menu text "&&" stands for a plain ampersand and marks no key, so it is removed
            // first: "Save && &Quit" leaves the one mark before Q. Items without a mark,
            // separators among them, are passed over, and so is a mark with no letter after it.
            const QString text = QString(action->text()).remove(QStringLiteral("&&"));
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= text.size())
                continue;
            // Menu keys ignore case, so "&Reload" and "&rows" would both claim r and have to count
            // as a clash.
            const QString key = text.mid(amp + 1, 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(menuAction->text() + ": " + action->text()));
            keys.push_back(key);
        }
    }
    QVERIFY(b.waitForLoad());
}

void FrameTest::longWorkShowsAProgressBarAndTheWindowAnswers()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    // The load shows progress of its own. Waiting until that is gone makes sure that the bar seen
    // below belongs to the job submitted here.
    QTRY_VERIFY(!b.app.frame()->progressShown());
    std::atomic<bool> release = false;
    b.app.doc().jobs().submit<int>(
        JobKind::Routes,
        [&](const CJobRunner::Token& token) {
            // Holds the job open for as long as the test wants, so the bar's appearance does not
            // depend on the speed of the machine. The loop also watches the token, so that
            // cancelling the job ends it without release being set.
            while (!release && !token.cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return 0;
        },
        [](int) {});
    QTRY_VERIFY(b.app.frame()->progressShown());
    QVERIFY(b.app.frame()->progressText().contains(QStringLiteral("trade routes")));
    // The window goes on answering: a key switches the tab meanwhile.
    CZedrinView& view = *b.app.mainView;
    view.listView(ListId::Bases).setFocus();
    QTest::keyClick(&view.listView(ListId::Bases), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(view.currentTab(), int(TabFactions));
    QVERIFY(b.app.frame()->progressShown());
    release = true;
    QTRY_VERIFY(!b.app.frame()->progressShown());
}

void FrameTest::menusHaveTheirTextsAndPrompts()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    QStringList menus;
    for (QAction* menu : b.app.frame()->menuBar()->actions())
        menus.push_back(menu->text());
    QCOMPARE(menus, (QStringList{"&Settings", "&View", "&List", "&Help"}));
    QCOMPARE(b.app.frame()->action(Command::Location)->text(), QStringLiteral("Freelancer &Location..."));
    QCOMPARE(b.app.frame()->action(Command::About)->text(), QStringLiteral("&About Zedrin..."));

    // A highlighted item shows its prompt in the message pane; leaving brings the status back.
    const QString status = b.app.frame()->statusText();
    // Qt sends this event to the window when a menu item is highlighted. Sending it directly tests
    // the message pane without opening a menu, and the empty tip below is what Qt sends when the
    // highlight leaves.
    QStatusTipEvent tip(b.app.frame()->action(Command::Reload)->statusTip());
    QApplication::sendEvent(b.app.frame(), &tip);
    QCOMPARE(b.app.frame()->statusText(), QStringLiteral("Discard loaded information and reload ini files"));
    // Braces are needed here: with parentheses the line would declare a function called none.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(b.app.frame(), &none);
    QCOMPARE(b.app.frame()->statusText(), status);

    // Show blank items: the check mark follows the setting.
    b.app.frame()->action(Command::ShowBlank)->trigger();
    QVERIFY(!CFLListCtrl::showBlank());
    QVERIFY(!b.app.frame()->action(Command::ShowBlank)->isChecked());
    // The refill has been done by the time trigger returns, unlike during a load, so the rows can
    // be counted without waiting.
    QCOMPARE(b.app.mainView->listModel(ListId::Guns).rowCount(), 2);
}

// Goes through the dialog's outcomes without showing it: OnBrowse runs the picker given to the
// constructor, and applyLocation gets true for OK and false for Cancel. A load starts only if the
// folder was changed and OK was pressed.
void FrameTest::locationDialogRules()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    const QString current = QString::fromStdString(b.app.doc().installDir);
    QTemporaryDir other;

    // The same folder again: no change, so OK starts nothing.
    CLocationDlg same(b.app.frame(), current, [&](QWidget*, const QString& initial) {
        // Hands back the folder the dialog started from, as when the user opens the picker and
        // accepts it unchanged.
        return std::optional<QString>(initial);
    });
    same.OnBrowse();
    QVERIFY(!same.folderChanged());
    b.app.frame()->applyLocation(true, same);
    QVERIFY(!b.app.doc().loading());

    // Another folder, then Cancel: nothing changes.
    CLocationDlg cancelled(b.app.frame(), current, [&](QWidget*, const QString&) {
        return std::optional<QString>(other.path());
    });
    cancelled.OnBrowse();
    QVERIFY(cancelled.folderChanged());
    QCOMPARE(cancelled.folder(), other.path());
    b.app.frame()->applyLocation(false, cancelled);
    QVERIFY(!b.app.doc().loading());
    QCOMPARE(b.app.doc().installDir, current.toStdString());

    // A cancelled picker changes nothing either.
    CLocationDlg noPick(b.app.frame(), current, [](QWidget*, const QString&) { return std::optional<QString>(); });
    noPick.OnBrowse();
    QVERIFY(!noPick.folderChanged());

    // Another folder with OK: stored and loaded, forced.
    b.app.frame()->applyLocation(true, cancelled);
    QVERIFY(b.app.doc().loading());
    QCOMPARE(b.app.doc().installDir, other.path().toStdString());
    QCOMPARE(b.registry.value(kGameKey, "ZedrinIniFiles"), std::optional<std::string>(other.path().toStdString()));
    QVERIFY(b.waitForLoad());
    // The new folder is empty, so the lists that held the sample's bases must be empty now.
    QCOMPARE(b.app.mainView->listModel(ListId::Bases).rowCount(), 0);
}

void FrameTest::exitAfterLoadReportsTheLoad()
{
    QTemporaryDir empty;
    const struct {
        QString install;
        int status;
    } runs[] = {{sampleInstall(), 0}, {empty.path(), 1}};
    for (const auto& run : runs) {
        QProcess zedrin;
        // Runs the real program in a process of its own, since the exit code is what is tested.
        // With --no-cache the ini files themselves have to be read.
        zedrin.start(zedrinProgram(), {"--install", run.install, "--no-cache", "--exit-after-load"});
        QVERIFY(zedrin.waitForFinished(60000));
        // Checked before the code, because exitCode has a meaning only after a normal exit and not
        // after a crash.
        QCOMPARE(zedrin.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zedrin.exitCode(), run.status);
        if (run.status != 0)
            QVERIFY(zedrin.readAllStandardError().contains("Zedrin: "));
    }
}

void FrameTest::tradeRoutesTabShowsWhatZedrinCliPrints()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    CListModel& routes = view.listModel(ListId::Routes);
    QCOMPARE(routes.rowCount(), 0); // worked out only once the tab is shown
    view.selectTab(TabTradeRoutes);
    QTRY_VERIFY_WITH_TIMEOUT(routes.rowCount() > 0, 30000);
    QCOMPARE(modelTsv(routes), cliOutput({"routes"}));

    // A setting changed works them out again, as zedrin-cli does for the same options.
    auto* gatesOnly = view.routeBar().findChild<QCheckBox*>();
    QVERIFY(gatesOnly && gatesOnly->text() == QStringLiteral("&Gates only"));
    // The row count tells when the new routes have arrived. This works because the sample gives a
    // different number of routes with gates only; with equal numbers the wait below would run out.
    const int before = routes.rowCount();
    gatesOnly->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(routes.rowCount() != before, 30000);
    QCOMPARE(modelTsv(routes), cliOutput({"--gates-only", "routes"}));

    // The selected route's legs below; a double click on its To Base opens the base.
    CFLListView& list = view.listView(ListId::Routes);
    QVERIFY(list.selectListRow(0));
    QVERIFY(view.listModel(ListId::RouteLegs).rowCount() > 0);
    const auto& table = static_cast<const CFLRouteLst&>(routes.list());
    const BaseRec* to = table.record(0).sell->base;
    // Stands for a double click: the signal carries the row and the column, and the column decides
    // what opens. The To base is where the goods are sold, hence sell->base above.
    emit list.rowActivated(0, CFLRouteLst::ToBase);
    QCOMPARE(view.currentTab(), int(TabBases));
    const int row = view.listView(ListId::Bases).selectedRow();
    QVERIFY(row >= 0);
    // Compares addresses, not names, so the selected row has to be the very record the route
    // points to.
    QCOMPARE(view.listModel(ListId::Bases).list().rowData(static_cast<std::size_t>(row)), static_cast<const void*>(to));
}

void FrameTest::routesOpenByKeysAndTheirBarByKeyboard()
{
    // The sample with the Kestrel sold nowhere.
    QTemporaryDir mod;
    const std::filesystem::path install = std::filesystem::path(mod.path().toStdString()) / "install";
    std::filesystem::copy(sampleInstall().toStdString(), install, std::filesystem::copy_options::recursive);
    // The ship itself stays in the game data and only its place on a market goes. The ship box
    // checked below must therefore go by what is sold, not by which ships exist.
    QVERIFY(replaceInFile(install / "DATA/EQUIPMENT/Market_Ships.ini", "MarketGood = mx_kestrel_package", "; sold out"));
    Browser b(install.string());
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    CMainFrame& frame = *b.app.frame();
    view.selectTab(TabTradeRoutes);
    CListModel& routes = view.listModel(ListId::Routes);
    QTRY_VERIFY_WITH_TIMEOUT(routes.rowCount() > 0, 30000);
    QTRY_VERIFY(frame.statusText().endsWith(QStringLiteral(" trade routes.")));
    const auto& table = static_cast<const CFLRouteLst&>(routes.list());
    // A reference into the table, as are the pointers in keys below. They hold because the loop
    // only changes tabs and no setting, so the routes are not worked out again meanwhile.
    const TradeRoute& route = table.record(0);

    // Enter opens the To base whatever cell is current, Shift+Enter the From base, Ctrl+Enter the
    // commodity; the right-click menu offers the same.
    const struct {
        Qt::KeyboardModifiers modifiers;
        int tab;
        ListId list;
        const void* record;
    } keys[] = {{Qt::NoModifier, TabBases, ListId::Bases, route.sell->base},
                {Qt::ShiftModifier, TabBases, ListId::Bases, route.buy->base},
                {Qt::ControlModifier, TabCommodities, ListId::Commodities, route.buy->good}};
    for (const auto& key : keys) {
        view.selectTab(TabTradeRoutes);
        CFLListView& list = view.listView(ListId::Routes);
        QVERIFY(list.selectListRow(0));
        // Puts the current cell on Commodity, so that plain Enter opening the To base shows that
        // the column plays no part for keys, as it does for a double click.
        list.setCurrentIndex(list.model()->index(0, CFLRouteLst::Commodity));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Return, key.modifiers);
        QCOMPARE(view.currentTab(), key.tab);
        const int row = view.listView(key.list).selectedRow();
        QVERIFY(row >= 0);
        QCOMPARE(view.listModel(key.list).list().rowData(static_cast<std::size_t>(row)), key.record);
        // Another tab does not keep the routes' status.
        QVERIFY(!frame.statusText().contains(QStringLiteral("trade routes")));
    }
    view.selectTab(TabTradeRoutes);
    QVERIFY(frame.statusText().endsWith(QStringLiteral(" trade routes.")));

    // The bar's ships are those sold somewhere, each with its nickname.
    auto* ship = view.routeBar().findChild<QComboBox*>(QStringLiteral("routeShip"));
    QVERIFY(ship);
    QStringList ships;
    // Starts at 1 because the first entry is not one of the ships listed below.
    for (int i = 1; i < ship->count(); ++i)
        ships.push_back(ship->itemText(i));
    QCOMPARE(ships, (QStringList{QStringLiteral("Heron (mx_heron), hold 150"), QStringLiteral("Sparrow (mx_sparrow), hold 20")}));

    // F6 reaches the bar; Alt and a label's letter reaches its field.
    CFLListView& list = view.listView(ListId::Routes);
    list.setFocus();
    // At most eight presses, so that a bar F6 never reaches makes the next check fail instead of
    // looping for ever.
    for (int i = 0; i < 8 && !view.routeBar().isAncestorOf(QApplication::focusWidget()); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(view.routeBar().isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    auto* dock = qobject_cast<QDoubleSpinBox*>(QApplication::focusWidget());
    // The suffix tells this spin box from others the bar may have, so the check shows that Alt+D
    // went to the right field.
    QVERIFY(dock && dock->suffix() == QStringLiteral(" s"));

    // Narrower than its fields the bar keeps them whole, to be scrolled.
    frame.resize(500, frame.height());
    QTRY_VERIFY(view.routeBar().width() < view.routeBar().sizeHint().width());
    QVERIFY(dock->width() >= dock->sizeHint().width());

    // A setting changed: the selected route, its card and its legs go.
    QVERIFY(list.selectListRow(0));
    QVERIFY(view.listModel(ListId::RouteLegs).rowCount() > 0);
    // Created after the route is selected, so the card of that selection is not among the recorded
    // signals. The empty page awaited below can then only come from the changed setting.
    QSignalSpy html(&view, &CZedrinView::infocardHtmlChanged);
    dock->setValue(dock->value() + 5);
    QTRY_VERIFY_WITH_TIMEOUT(!html.isEmpty() && html.last().at(0).toString().isEmpty(), 30000);
    QCOMPARE(list.selectedRow(), -1);
    QCOMPARE(view.listModel(ListId::RouteLegs).rowCount(), 0);
}
