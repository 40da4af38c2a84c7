/*
 * Tests the check window from the menu command to its rows, title, export, filter, jump to the
 * source and renewed check after a reload. initTestCase makes one sample install with a deliberate
 * error, which the first two tests only read; the reload test edits its files and therefore makes
 * its own copy. Expected rows and exports come from zedrin-cli run on the same install, so window
 * and command line are held to the same output.
 */
#include "check_test.h"

#include "browser/check_window.h"
#include "browser/filter_edit.h"
#include "browser/job_runner.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/main_frame.h"
#include "browser/source_window.h"
#include "browser_fixture.h"
#include "sample_session.h"
#include "support/changed_sample.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace {

// The market's first line names a good that no file defines.
const char* const kMarkets = "DATA/EQUIPMENT/Market_Commodities.ini";

// Opens the window through the menu and waits for its rows.
CCheckWindow* checkInstall(Browser& b)
{
    b.app.frame()->action(Command::CheckInstall)->trigger();
    CCheckWindow* window = b.app.frame()->checkWindow();
    // Makes sure a check is really running: only then is there an end for the spy to wait for.
    if (!window || !b.app.doc().jobs().busy(JobKind::Check))
        return nullptr;
    // It can be connected after the trigger because the check was just seen to be still busy. A
    // null return means that the check did not start or did not end within 30 seconds.
    QSignalSpy checked(window, &CCheckWindow::checked);
    return checked.wait(30000) ? window : nullptr;
}

// The first row with the key in the list's present order, or -1.
int rowWithKey(CCheckWindow& window, const QString& key)
{
    for (std::size_t row = 0; row < window.list().rowCount(); ++row)
        if (QString::fromStdString(window.list().row(row).key) == key)
            return static_cast<int>(row);
    return -1;
}

// A file that cannot be opened reads as empty text, so the comparison in the calling test fails
// instead of this helper.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void CheckTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    mod_ = dir_.filePath(QStringLiteral("Mod"));
    QCOMPARE(QString::fromStdString(makeChangedSample(mod_.toStdString())), QString());
    // The prefix turns a good's nickname into one that is defined nowhere: "MarketGood = x"
    // becomes "MarketGood = mx_nothing_x". The tests search for the same prefix later.
    QVERIFY(replaceInFile((mod_ + "/" + kMarkets).toStdString(), "MarketGood = ", "MarketGood = mx_nothing_"));
}

void CheckTest::windowShowsWhatZedrinCliCheckPrints()
{
    Browser b(mod_.toStdString());
    QVERIFY(b.waitForLoad());
    CCheckWindow* window = checkInstall(b);
    QVERIFY(window && window->isVisible());
    const CFLCheckLst& list = window->list();
    QVERIFY(list.errors() >= 1);
    // The title uses the singular for exactly one, so the expected text follows the counts: "1
    // error, 2 warnings", but "0 errors".
    QCOMPARE(window->windowTitle(), QStringLiteral("Check Install: %1 error%2, %3 warning%4")
                                        .arg(list.errors())
                                        .arg(list.errors() == 1 ? "" : "s")
                                        .arg(list.warnings())
                                        .arg(list.warnings() == 1 ? "" : "s"));
    int status = 0;
    QCOMPARE(modelTsv(window->model()), cliOutput({"check"}, &status, mod_));
    // The command exits with 1 here, as the install has at least one error.
    QCOMPARE(status, 1);

    // A header click sorts as zedrin-cli check --sort does; the export writes what is shown.
    window->model().columnClicked(CFLCheckLst::LineColumn);
    // The first click sorts upwards and this second one downwards, to match the "2:desc" given to
    // the command below.
    window->model().columnClicked(CFLCheckLst::LineColumn);
    const QString json = dir_.filePath(QStringLiteral("check.json"));
    // Answers only when the suggested name is the expected one; otherwise the empty path leaves no
    // file and the comparison fails. The suggestion ends in .csv but the picked path in .json, so
    // JSON is expected.
    b.app.frame()->exportPicker = [&](const QString& suggested) {
        return suggested == QStringLiteral("check.csv") ? json : QString();
    };
    window->OnExport();
    QCOMPARE(readAll(json), cliOutput({"--sort", "2:desc", "--format", "json", "check"}, nullptr, mod_));

    window->filterEdit().setText(QStringLiteral("mx_nothing_"));
    // Only the altered good carries the prefix, so a single row remains until Escape clears the
    // filter.
    QCOMPARE(window->listView().model()->rowCount(), 1);
    QTest::keyClick(&window->filterEdit(), Qt::Key_Escape);
    QCOMPARE(window->listView().model()->rowCount(), static_cast<int>(list.rowCount()));
}

void CheckTest::doubleClickShowsTheFileAtTheLine()
{
    Browser b(mod_.toStdString());
    QVERIFY(b.waitForLoad());
    CCheckWindow* window = checkInstall(b);
    QVERIFY(window);
    const int row = rowWithKey(*window, QStringLiteral("MarketGood"));
    QVERIFY(row >= 0);
    // A reference into the list's rows, used until the end of the test, so nothing may refill the
    // list in between.
    const CheckRow& problem = window->list().row(static_cast<std::size_t>(row));
    QCOMPARE(QString::fromStdString(problem.file), QString::fromLatin1(kMarkets));

    CFLListView& view = window->listView();
    QVERIFY(view.selectListRow(row));
    // Opens the selected row with the Return key.
    QTest::keyClick(&view, Qt::Key_Return);
    CSourceWindow* source = b.app.frame()->sourceWindow();
    QVERIFY(source);
    QSignalSpy shown(source, &CSourceWindow::sectionsShown);
    // The source window exists at once, but its text is there only after this signal.
    QVERIFY(shown.wait(30000));
    const QString file = readAll(mod_ + "/" + kMarkets);
    const QString line = file.split(QLatin1Char('\n')).at(static_cast<int>(problem.line) - 1).trimmed();
    QVERIFY(line.startsWith(QStringLiteral("MarketGood = mx_nothing_")));
    // The cursor's block is the line the window jumped to; comparing its text shows that it is the
    // reported one.
    QCOMPARE(source->textView()->textCursor().block().text().trimmed(), line);
}

void CheckTest::reloadChecksAgain()
{
    QTemporaryDir copy;
    const QString install = copy.filePath(QStringLiteral("Mod"));
    QCOMPARE(QString::fromStdString(makeChangedSample(install.toStdString())), QString());
    Browser b(install.toStdString());
    QVERIFY(b.waitForLoad());
    CCheckWindow* window = checkInstall(b);
    QVERIFY(window);
    // Taken before the file is altered, as the untouched sample may have errors of its own.
    const std::size_t errors = window->list().errors();

    QVERIFY(replaceInFile((install + "/" + kMarkets).toStdString(), "MarketGood = ", "MarketGood = mx_nothing_"));
    QSignalSpy checked(window, &CCheckWindow::checked);
    b.app.frame()->action(Command::Reload)->trigger();
    // The window is still open, so the reload must start a new check without the menu command.
    QVERIFY(checked.wait(30000));
    // Exactly one more: the altered good is the only difference between the two checks.
    QCOMPARE(window->list().errors(), errors + 1);

    // Closed, it is left alone.
    window->close();
    b.app.frame()->action(Command::Reload)->trigger();
    QVERIFY(b.waitForLoad());
    // Looked at only after the load has ended, the point from which a check of the new data could
    // have started.
    QVERIFY(!b.app.doc().jobs().busy(JobKind::Check));
}
