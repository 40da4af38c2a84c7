#include "compare_test.h"

#include "browser/changes_window.h"
#include "browser/compare_session.h"
#include "browser/filter_edit.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/main_frame.h"
#include "browser/zedrin_view.h"
#include "browser_fixture.h"
#include "model/game_data.h"
#include "platform/system_folders.h"
#include "sample_session.h"
#include "support/changed_sample.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

const QString kSample = sampleInstall();

// The window on the changed copy of the sample (the install in use); the other install is read
// without a cache unless asked.
struct ModBrowser : Browser {
    explicit ModBrowser(const QString& mod, bool otherCache = false) : Browser(mod.toStdString())
    {
        if (!otherCache)
            app.doc().otherCacheFile = nullptr;
        app.frame()->folderPicker = [this](QWidget*, const QString&) { return picked; };
    }
    // Compares with folder through the Settings menu; true once the other install's load ended.
    bool compareWith(const QString& folder)
    {
        picked = folder;
        QSignalSpy finished(&app.doc().compareSession(), &CCompareSession::loadFinished);
        app.frame()->action(Command::Compare)->trigger();
        return finished.wait(30000);
    }
    // Chooses a list in the Changes window and waits for its table.
    bool show(const QString& list)
    {
        CChangesWindow* window = app.frame()->changesWindow();
        QSignalSpy ready(&app.doc().compareSession(), &CCompareSession::changesReady);
        if (window->currentList() == list)
            window->refresh(QString::fromStdString(app.doc().installDir));
        else
            window->chooser()->setCurrentText(list);
        while (ready.wait(30000))
            if (ready.last().at(0).toString() == list)
                return true;
        return false;
    }
    std::optional<QString> picked;
};

int rowOf(CChangesWindow& window, const QString& change, const QString& nickname)
{
    CListModel& model = window.model();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == change && model.index(row, 1).data().toString() == nickname)
            return row;
    return -1;
}

void doubleClick(CFLListView& view, int row)
{
    emit view.doubleClicked(view.model()->index(view.viewRow(row), 1));
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void CompareTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    mod_ = dir_.filePath(QStringLiteral("Mod"));
    QCOMPARE(QString::fromStdString(makeChangedSample(mod_.toStdString())), QString());
}

void CompareTest::changesEqualZedrinCliDiffForEachList()
{
    // The other install gets a cache of its own, in the user's cache folder (the stored install,
    // here neither of the two, keeps the program's). Windows' folder is a known folder that no
    // variable moves, where an earlier test may have left the cache: there it is looked for.
#ifdef Q_OS_WIN
    const QDir caches(QString::fromStdWString((platform::userCacheRoot() / "zedrin").wstring()));
#else
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const QDir caches(cache.filePath(QStringLiteral("zedrin")));
#endif
    ModBrowser b(mod_, true);
    b.registry.setValue(kGameKey, "ZedrinIniFiles", dir_.filePath(QStringLiteral("stored")).toStdString());
    QVERIFY(b.waitForLoad());
    QVERIFY(b.compareWith(kSample));
    qunsetenv("XDG_CACHE_HOME");
    CChangesWindow* window = b.app.frame()->changesWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Changes"));
    QTRY_COMPARE(b.app.frame()->statusText(),
                 QDir::toNativeSeparators(kSample) + QStringLiteral(" is loaded: the Changes window shows what this install changes."));
#ifdef Q_OS_WIN
    QVERIFY(!caches.entryList({QStringLiteral("ZedrinData-*Meridian-*.bin")}).isEmpty());
#else
    QCOMPARE(caches.entryList({QStringLiteral("*.bin")}).size(), 1);
#endif

    QStringList lists;
    for (int i = 0; i < window->chooser()->count(); ++i)
        lists.push_back(window->chooser()->itemText(i));
    QCOMPARE(lists, (QStringList{"bases", "factions", "commodities", "guns", "missiles", "mines", "shields",
                                 "thrusters", "ships", "loadouts", "npc-ships", "power", "markets"}));
    // Each list chosen in turn shows its own table, the one zedrin-cli diff prints.
    const std::pair<QString, int> cases[] = {{"guns", 1}, {"ships", 1}, {"markets", 4}, {"bases", 0}, {"guns", 1}};
    for (const auto& [list, changes] : cases) {
        QVERIFY2(b.show(list), qPrintable(list));
        QCOMPARE(window->model().rowCount(), changes);
        QCOMPARE(modelTsv(window->model()), cliOutput({"diff", kSample, list}, nullptr, mod_));
        QCOMPARE(window->statusText(), changes == 1 ? QStringLiteral("1 change in the %1.").arg(list)
                                                    : QStringLiteral("%1 changes in the %2.").arg(changes).arg(list));
    }
}

void CompareTest::filterSortAndExportAsTheLists()
{
    ModBrowser b(mod_);
    QVERIFY(b.waitForLoad());
    QVERIFY(b.compareWith(kSample));
    QVERIFY(b.show(QStringLiteral("markets")));
    CChangesWindow& window = *b.app.frame()->changesWindow();
    CFLListView& view = window.listView();
    // Its titles fit their columns in this font, as the main window's do.
    for (int c = 0; c < view.model()->columnCount(); ++c)
        QVERIFY(view.columnWidth(c) >= view.horizontalHeader()->sectionSizeHint(c));

    // A header click sorts as zedrin-cli diff --sort does; the export writes what is shown.
    window.model().columnClicked(3);
    window.model().columnClicked(3);
    const QString json = dir_.filePath(QStringLiteral("markets.json"));
    b.app.frame()->exportPicker = [&](const QString& suggested) {
        return suggested == QStringLiteral("markets-changes.csv") ? json : QString();
    };
    window.OnExport();
    QCOMPARE(readAll(json), cliOutput({"--sort", "3:desc", "--format", "json", "diff", kSample, "markets"}, nullptr, mod_));

    window.filterEdit().setText(QStringLiteral("AEGIS"));
    QCOMPARE(view.model()->rowCount(), 1);
    QCOMPARE(view.model()->index(0, 1).data().toString(), QStringLiteral("mx01_02_base/mx_shield_heavy"));
    const QString tsv = dir_.filePath(QStringLiteral("heavy.tsv"));
    QVERIFY(window.exportTo(tsv));
    QCOMPARE(readAll(tsv), QStringLiteral("Change\tNickname\tName\tColumn\tBefore\tAfter\n"
                                          "added\tmx01_02_base/mx_shield_heavy\tRügen Station / Aegis Heavy Shield\t\t\t\n"));
    QVERIFY(!window.exportTo(dir_.filePath(QStringLiteral("heavy.txt"))));
    QCOMPARE(b.boxes.back().text, QStringLiteral("Choose a file name that ends in .csv, .tsv or .json."));

    // Escape clears the filter, as in the main window.
    QTest::keyClick(&window.filterEdit(), Qt::Key_Escape);
    QCOMPARE(view.model()->rowCount(), 4);
}

void CompareTest::doubleClickSelectsTheRecordInTheMainWindow()
{
    ModBrowser b(mod_);
    QVERIFY(b.waitForLoad());
    QVERIFY(b.compareWith(kSample));
    CChangesWindow& window = *b.app.frame()->changesWindow();
    CZedrinView& main = *b.app.mainView;
    const CGameData& store = b.app.doc().store();
    auto selected = [&](ListId id) { return main.listModel(id).record(main.listView(id).selectedRow()); };

    QVERIFY(b.show(QStringLiteral("guns")));
    doubleClick(window.listView(), rowOf(window, "changed", "mx_pulse_gun_02"));
    QCOMPARE(window.statusText(), QStringLiteral("mx_pulse_gun_02 is selected in the main window."));
    QCOMPARE(main.currentTab(), int(TabGuns));
    QCOMPARE(selected(ListId::Guns), good("mx_pulse_gun_02", store));

    // A market's row (Enter, as in the lists) opens its base and selects the good among the
    // base's goods; Back returns.
    QVERIFY(b.show(QStringLiteral("markets")));
    QVERIFY(window.listView().selectListRow(rowOf(window, "added", "mx01_02_base/mx_shield_heavy")));
    QTest::keyClick(&window.listView(), Qt::Key_Return);
    QCOMPARE(main.currentTab(), int(TabBases));
    QCOMPARE(selected(ListId::Bases), base("mx01_02_base", store));
    const auto* entry = static_cast<const MarketGoodRec*>(selected(ListId::BaseGoods));
    QVERIFY(entry);
    QCOMPARE(static_cast<const void*>(entry->good), good("mx_shield_heavy", store));
    main.goBack();
    QCOMPARE(main.currentTab(), int(TabGuns));

    // A removed record is not in this install: nothing moves, the status bar says so.
    QVERIFY(b.show(QStringLiteral("ships")));
    QVERIFY(!window.openRow(rowOf(window, "removed", "mx_heron")));
    QCOMPARE(main.currentTab(), int(TabGuns));
    QCOMPARE(window.statusText(), QStringLiteral("mx_heron was removed: it is not in this install."));
}

void CompareTest::wrongFolderGivesItsMessageAndNoWindow()
{
    ModBrowser b(mod_);
    QVERIFY(b.waitForLoad());
    const QString wrong = dir_.filePath(QStringLiteral("not-an-install"));
    QVERIFY(QDir().mkpath(wrong));
    QVERIFY(b.compareWith(wrong));
    auto texts = [&] {
        QStringList out;
        for (const Box& box : b.boxes)
            out.push_back(box.text);
        return out;
    };
    // The boxes of a load of that folder, in their order.
    QTRY_COMPARE(texts(), (QStringList{QStringLiteral("Failed to open ") + wrong +
                                           QDir::toNativeSeparators(QStringLiteral("/Exe/freelancer.ini")),
                                       QStringLiteral("This does not seem to be the correct Freelancer install directory\n") + wrong}));
    QCOMPARE(b.app.frame()->changesWindow(), nullptr);
    QTRY_COMPARE(b.app.frame()->statusText(), QDir::toNativeSeparators(wrong) + QStringLiteral(" was not loaded: nothing to compare."));
    QVERIFY(b.app.frame()->action(Command::Compare)->isEnabled());

    // While the install in use loads, there is nothing to compare it with.
    b.app.frame()->OnReload();
    QVERIFY(!b.app.frame()->action(Command::Compare)->isEnabled());
    QVERIFY(b.waitForLoad());
    QVERIFY(b.app.frame()->action(Command::Compare)->isEnabled());
}

// An install at .../<b>x</b> (a folder "b>" in a folder "<b>x<") is shown as named, never as bold
// text (nor would an <img> be loaded): in the Changes heading, the status bar and the message box.
void CompareTest::folderNamedWithMarkupShowsAsWritten()
{
#ifdef Q_OS_WIN
    QSKIP("Windows allows no < or > in a file name");
#endif
    const QString marked = dir_.filePath(QStringLiteral("<b>x</b>"));
    std::filesystem::create_directories(dir_.filePath(QStringLiteral("<b>x<")).toStdString());
    std::filesystem::copy(kSample.toStdString(), marked.toStdString(), std::filesystem::copy_options::recursive);
    ModBrowser b(mod_);
    QVERIFY(b.waitForLoad());
    QVERIFY(b.compareWith(marked));
    const QString native = QDir::toNativeSeparators(marked);
    QTRY_COMPARE(b.app.frame()->statusText(), native + QStringLiteral(" is loaded: the Changes window shows what this install changes."));
    auto labelShowing = [](QWidget* window, const QString& text) -> QLabel* {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(text))
                return label;
        return nullptr;
    };
    QLabel* status = labelShowing(b.app.frame(), native);
    QVERIFY(status);
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QVERIFY(b.app.frame()->changesWindow());
    QLabel* heading = labelShowing(b.app.frame()->changesWindow(), native);
    QVERIFY(heading);
    QVERIFY(heading->text().startsWith(QStringLiteral("What ")));
    QCOMPARE(heading->textFormat(), Qt::PlainText);

    Qt::TextFormat boxFormat = Qt::RichText;
    QString boxText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        boxFormat = box->textFormat();
        boxText = box->text();
        box->accept();
    });
    showZedrinBox(b.app.frame(), QStringLiteral("Cannot open file ") + native, MessageIcon::Stop);
    QCOMPARE(boxText, QStringLiteral("Cannot open file ") + native);
    QCOMPARE(boxFormat, Qt::PlainText);
}

void CompareTest::reloadOrEndWhileTheOtherInstallLoads()
{
    {
        // The window ends while the other install loads: the load is waited for, nothing is left.
        ModBrowser b(mod_);
        QVERIFY(b.waitForLoad());
        b.app.frame()->startCompare(kSample.toStdString());
        QVERIFY(b.app.doc().comparing());
        QVERIFY(!b.app.frame()->action(Command::Compare)->isEnabled());
    }
    ModBrowser b(mod_);
    QVERIFY(b.waitForLoad());
    QSignalSpy finished(&b.app.doc().compareSession(), &CCompareSession::loadFinished);
    b.app.frame()->startCompare(kSample.toStdString());
    // The install in use reloads meanwhile: the table follows its new records.
    b.app.frame()->OnReload();
    QVERIFY(finished.wait(30000));
    QVERIFY(b.waitForLoad());
    CChangesWindow& window = *b.app.frame()->changesWindow();
    QSignalSpy ready(&b.app.doc().compareSession(), &CCompareSession::changesReady);
    QVERIFY(ready.count() > 0 || ready.wait(30000));
    QCOMPARE(modelTsv(window.model()), cliOutput({"diff", kSample, "guns"}, nullptr, mod_));
    doubleClick(window.listView(), rowOf(window, "changed", "mx_pulse_gun_02"));
    QCOMPARE(b.app.mainView->currentTab(), int(TabGuns));

    // A reload with the Changes window open: its rows, which point into the old records, go
    // at once, and the new table comes once the reload is done.
    b.app.frame()->OnReload();
    QCOMPARE(window.model().rowCount(), 0);
    QVERIFY(b.waitForLoad());
    QVERIFY(ready.wait(30000));
    QCOMPARE(modelTsv(window.model()), cliOutput({"diff", kSample, "guns"}, nullptr, mod_));
}
