/*
 * Tests the tools around the browser's lists: filter, jumps and history, copy, export, the stored
 * layout, the source window, search and extra columns. Many expected tables come from zedrin-cli,
 * so the window and the command line are held to the same output. Some tests use a bare view over
 * the shared sample; those that need commands, focus or a settings file start a whole Browser and
 * wait for its load before they touch the lists. Row numbers come in two kinds, those of the
 * filtered view and those of the list beneath it.
 */
#include "list_tools_test.h"

#include "browser/filter_edit.h"
#include "browser/find_dialog.h"
#include "browser/info_thread.h"
#include "browser/job_runner.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/search_worker.h"
#include "browser/source_window.h"
#include "browser_fixture.h"
#include "cli/output_reader.h"
#include "model/game_data.h"
#include "platform/case_fold.h"
#include "sample_session.h"
#include "views/gun_list.h"
#include "views/shield_list.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <condition_variable>
#include <mutex>
#include <sstream>

namespace {

// The rows a view shows, cell texts in the order shown, titles first.
QList<QStringList> shownRows(CFLListView& view)
{
    // Read through the view's model, which lies behind the filter, so hidden rows are missing and
    // the order is the one on screen.
    QList<QStringList> rows;
    QStringList titles;
    for (int c = 0; c < view.model()->columnCount(); ++c)
        titles.push_back(view.model()->headerData(c, Qt::Horizontal).toString());
    rows.push_back(titles);
    for (int r = 0; r < view.model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < view.model()->columnCount(); ++c)
            cells.push_back(view.model()->index(r, c).data().toString());
        rows.push_back(cells);
    }
    return rows;
}

// A CSV file read by the tests' own strict reader, apart from the writer.
QList<QStringList> readCsvFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives no rows at all, which cannot equal shownRows(), since
    // that holds at least the titles.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (const auto& record : readCsv(file.readAll().toStdString())) {
        QStringList cells;
        for (const std::string& cell : record)
            cells.push_back(QString::fromStdString(cell));
        rows.push_back(cells);
    }
    return rows;
}

// Finds a base's entry for a good by the good's address. The row is the list's own, not the
// filtered view's. If there is none it returns null and leaves *row alone, so callers start with
// -1.
const MarketGoodRec* goodsRowOf(CListModel& goods, const void* good, int* row)
{
    for (int r = 0; r < goods.rowCount(); ++r) {
        const auto* entry = static_cast<const MarketGoodRec*>(goods.record(r));
        if (entry->good == good) {
            *row = r;
            return entry;
        }
    }
    return nullptr;
}

// Drags a border's handle of the view by a distance, as the mouse does.
void dragHandle(CZedrinView& view, const char* name, QPoint by)
{
    auto* handle = view.findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY(handle && handle->isVisible());
    const QPointF from(handle->width() / 2.0, handle->height() / 2.0);
    // The left button counts as held during the press and the move and as up at the release, the
    // state a real drag reports.
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + by, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

void activate(QWidget* window)
{
    // Shortcuts and keyboard focus need the active window, and activation comes some time after
    // the call, so it is waited for.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

void ListToolsTest::init()
{
    // The scope lives from here to cleanup(), which Qt Test also calls after a failed test, so the
    // setting does not leak into the next one.
    showBlank_.emplace(true);
    QVERIFY(sampleSession().loaded);
}

void ListToolsTest::cleanup() { showBlank_.reset(); }

// Narrows the guns to two of three and checks order, selection, tab titles and the lower list,
// then clears the filter, and at last sets one that hides the selected row.
void ListToolsTest::filterHidesRowsAndKeepsOrderAndSelection()
{
    SampleView s;
    s.view.selectTab(TabGuns);
    CFLListView& guns = s.view.listView(ListId::Guns);
    guns.horizontalHeader()->sectionClicked(0);
    guns.horizontalHeader()->sectionClicked(0); // names descending: the filter keeps that order
    const QList<QStringList> all = shownRows(guns);
    s.select(ListId::Guns, good("mx_pulse_gun_01"));
    // selectedRow() counts in the unfiltered list, so the number must be the same with the filter
    // on.
    const int selected = guns.selectedRow();

    QTest::keyClicks(&s.view.filterEdit(ListId::Guns), QStringLiteral("MK"));
    const QList<QStringList> shown = shownRows(guns);
    QCOMPARE(shown.size(), 3); // the titles and the two pulse guns, not the turret
    // The expected rows are picked from the full table in its order. The titles come first because
    // the filter does not apply to them.
    QList<QStringList> expected{all.front()};
    for (const QStringList& row : all.mid(1))
        if (row.join(QLatin1Char(' ')).contains(QStringLiteral("mk"), Qt::CaseInsensitive))
            expected.push_back(row);
    QCOMPARE(shown, expected);
    QCOMPARE(guns.selectedRow(), selected);
    QCOMPARE(s.view.tabBar()->tabText(TabGuns), QStringLiteral("Guns (2 of 3)"));
    // The guns list stands on this tab as well, so its title carries the same count.
    QCOMPARE(s.view.tabBar()->tabText(TabGunModifiers), QStringLiteral("Gun Modifiers (2 of 3)"));

    // The selection routing goes through the filter: rows are the list's own.
    s.worker.requests.clear();
    // selectRow() takes a row of the view and selectedRow() gives one of the list; listRow() is
    // the step between them.
    guns.selectRow(1);
    QCOMPARE(s.model(ListId::Guns).record(guns.selectedRow()), s.model(ListId::Guns).record(guns.listRow(1)));
    // The lower list must follow the record under the shown row. Mixing up the two kinds of row
    // would give another gun's bases.
    QCOMPARE(modelTsv(s.model(ListId::RelatedBases)),
             expectedOutput({"list", "related-bases",
                             static_cast<const EquipmentRec*>(s.model(ListId::Guns).record(guns.selectedRow()))->nickname}));

    QTest::keyClick(&s.view.filterEdit(ListId::Guns), Qt::Key_Escape);
    QCOMPARE(shownRows(guns), all);
    QCOMPARE(s.view.tabBar()->tabText(TabGuns), QStringLiteral("Guns"));

    // A filter that hides the selected row leaves no selection, and the lower list goes with it;
    // the row shown is the user's to choose.
    s.view.filterEdit(ListId::Guns).setText(QStringLiteral("turret"));
    QCOMPARE(guns.model()->rowCount(), 1);
    QCOMPARE(guns.selectedRow(), -1);
    QCOMPARE(s.rows(ListId::RelatedBases), 0);
    guns.selectRow(0);
    const auto* turret = static_cast<const EquipmentRec*>(s.model(ListId::Guns).record(guns.selectedRow()));
    QCOMPARE(modelTsv(s.model(ListId::RelatedBases)), expectedOutput({"list", "related-bases", turret->nickname}));
    // A refill keeps the filter.
    s.view.OnShowBlank();
    s.view.OnShowBlank();
    QCOMPARE(guns.model()->rowCount(), 1);
}

// There is no check of its own here: the tester watches the model's signals and reports a broken
// one as a test failure. The steps set a filter, refill the lists, sort, and take the filter away.
void ListToolsTest::filterPassesTheItemModelTester()
{
    SampleView s;
    CFLListView& bases = s.view.listView(ListId::Bases);
    QAbstractItemModelTester tester(&bases.filter(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    bases.filter().setText(QStringLiteral("0"));
    s.view.OnShowBlank();
    bases.horizontalHeader()->sectionClicked(1);
    bases.filter().setText(QString());
    s.view.OnShowBlank();
}

// The filter and search fold with one function; the filter folds as Qt's own folding did.
void ListToolsTest::filterFoldsCaseAsQtDoesForEveryCharacter()
{
    for (char32_t code = 1; code <= 0x10FFFF; ++code) {
        if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFEFF) // no characters; Qt drops a byte order mark
            continue;
        // Folds one character at a time, so U+0041 has to give U+0061 on both sides.
        const QList<uint> qt = QString::fromUcs4(&code, 1).toCaseFolded().toUcs4();
        // A fold that gives more than one character counts as a difference too, since foldCase()
        // returns a single one.
        if (qt.size() != 1 || qt[0] != platform::foldCase(code))
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'))));
    }
}

void ListToolsTest::ctrlFFocusesTheFilterAndEscapeClearsIt()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    view.selectTab(TabShips);
    activate(b.app.frame());
    // Puts the focus in the list first, so the shortcut has to move it.
    view.listView(ListId::Ships).setFocus();
    QTest::keyClick(b.app.frame(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), &view.filterEdit(ListId::Ships));
    // The keys go to whatever has the focus, which shows that typing can start right after the
    // shortcut.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("heron"));
    QCOMPARE(view.listView(ListId::Ships).model()->rowCount(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The view shows as many rows as the list holds, so nothing is filtered out any more.
    QCOMPARE(view.listView(ListId::Ships).model()->rowCount(), view.listModel(ListId::Ships).rowCount());
    // The filter fields, the lists and the pane in order.
    QCOMPARE(view.filterEdit(ListId::Ships).nextInFocusChain(), &view.listView(ListId::Ships));
}

// Walks the history by keyboard: from a base's goods to the gun's own list, back, and forward
// again. Each stop must bring back the tab, the selected record, the lower list and the focus.
void ListToolsTest::jumpFromABaseGoodAndBack()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    CMainFrame& frame = *b.app.frame();
    // Records are compared by address, so they come from this application's store and not from the
    // shared sample's.
    const void* prime = base("mx01_01_base", b.app.doc().store());
    const void* gun = good("mx_pulse_gun_02", b.app.doc().store());
    QVERIFY(!frame.action(Command::Back)->isEnabled());
    view.listView(ListId::Bases).selectListRow(0);
    QVERIFY(view.openRecord(ListId::Bases, prime)); // also a place of its own
    int row = -1;
    // The row is kept because going back must select it again in the lower list.
    QVERIFY(goodsRowOf(view.listModel(ListId::BaseGoods), gun, &row));
    CFLListView& goods = view.listView(ListId::BaseGoods);
    goods.selectListRow(row);
    activate(&frame);
    goods.setFocus();
    // Return on a good opens it in the list of its own kind, here the guns.
    QTest::keyClick(&goods, Qt::Key_Return);

    QCOMPARE(view.currentTab(), int(TabGuns));
    CFLListView& guns = view.listView(ListId::Guns);
    QCOMPARE(view.listModel(ListId::Guns).record(guns.selectedRow()), gun);
    QCOMPARE(QApplication::focusWidget(), &guns);
    QCOMPARE(modelTsv(view.listModel(ListId::RelatedBases)), expectedOutput({"list", "related-bases", "mx_pulse_gun_02"}));
    QVERIFY(frame.action(Command::Back)->isEnabled());
    // A new jump is the end of the history, so there is nothing ahead of it.
    QVERIFY(!frame.action(Command::Forward)->isEnabled());

    QTest::keyClick(&guns, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(view.currentTab(), int(TabBases));
    QCOMPARE(view.listModel(ListId::Bases).record(view.listView(ListId::Bases).selectedRow()), prime);
    QCOMPARE(modelTsv(view.listModel(ListId::BaseGoods)), expectedOutput({"list", "base-goods", "mx01_01_base"}));
    // Going back restores the lower list's selection as well as the base.
    QCOMPARE(view.listModel(ListId::BaseGoods).record(goods.selectedRow()),
             view.listModel(ListId::BaseGoods).record(row));
    QCOMPARE(QApplication::focusWidget(), &goods);
    QVERIFY(frame.action(Command::Forward)->isEnabled());

    QTest::keyClick(&goods, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(view.currentTab(), int(TabGuns));
    QCOMPARE(view.listModel(ListId::Guns).record(guns.selectedRow()), gun);

    // A double click on a related-bases row opens the base; a ship package opens its ship.
    emit view.listView(ListId::RelatedBases).doubleClicked(view.listView(ListId::RelatedBases).model()->index(0, 0));
    QCOMPARE(view.currentTab(), int(TabBases));
    // The history now holds four places: the first base, mx01_01_base, the gun and the base just
    // opened. Three steps back pass the gun and mx01_01_base and end at the first, with nothing
    // before it.
    view.goBack();
    view.goBack();
    view.goBack();
    QCOMPARE(view.currentTab(), int(TabBases));
    QCOMPARE(view.listModel(ListId::Bases).record(view.listView(ListId::Bases).selectedRow()),
             view.listModel(ListId::Bases).record(0));
    QVERIFY(!view.canGoBack());
}

void ListToolsTest::rowWithoutATargetDoesNotJump()
{
    SampleView s;
    s.view.selectTab(TabGunModifiers);
    s.select(ListId::Guns, good("mx_pulse_gun_01"));
    // There has to be a row, or the refusal would come from an empty list.
    QVERIFY(s.rows(ListId::GunModifiers) > 0);
    QVERIFY(!s.view.openLinked(ListId::GunModifiers, 0));
    QCOMPARE(s.view.currentTab(), int(TabGunModifiers));
    // A refused jump must not leave a place in the history.
    QVERIFY(!s.view.canGoBack());

    // A hidden record is shown again: the filter that hides it is cleared.
    s.view.selectTab(TabFactions);
    s.select(ListId::Factions, faction("mx_guard"));
    QVERIFY(s.rows(ListId::FactionReps) > 0);
    const void* target = static_cast<const FactionRepRec*>(s.model(ListId::FactionReps).record(0))->faction;
    // The row must lead to another faction than the selected one, or the filter set next would not
    // hide it.
    QVERIFY(target != faction("mx_guard"));
    s.view.filterEdit(ListId::Factions).setText(QStringLiteral("Meridian Guard"));
    int targetRow = -1;
    for (int row = 0; row < s.model(ListId::Factions).rowCount(); ++row)
        if (s.model(ListId::Factions).record(row) == target)
            targetRow = row;
    // viewRow() gives -1 for a row the filter hides.
    QCOMPARE(s.view.listView(ListId::Factions).viewRow(targetRow), -1);
    QVERIFY(s.view.openLinked(ListId::FactionReps, 0));
    QCOMPARE(s.view.filterEdit(ListId::Factions).text(), QString());
    QCOMPARE(s.model(ListId::Factions).record(s.view.listView(ListId::Factions).selectedRow()), target);
}

void ListToolsTest::copyRowPutsTitlesAndRowAsTextAndHtml()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    view.selectTab(TabCommodities);
    CFLListView& list = view.listView(ListId::Commodities);
    list.selectListRow(1);
    activate(b.app.frame());
    list.setFocus();
    // Emptied so that a text from an earlier copy cannot pass.
    QApplication::clipboard()->clear();
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    const QStringList lines = expectedOutput({"list", "commodities"}).split(QLatin1Char('\n'));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    // Two lines, titles and row, both ended by a line feed.
    QCOMPARE(data->text(), lines[0] + "\n" + lines[2] + "\n");
    const QString html = data->html();
    QVERIFY(html.startsWith(QStringLiteral("<table>")));
    // Titles and cells are compared in escaped form, since a bare & or < would be read as markup
    // where the table is pasted.
    for (const QString& title : lines[0].split(QLatin1Char('\t')))
        QVERIFY2(html.contains("<th>" + title.toHtmlEscaped() + "</th>"), qPrintable(title));
    for (const QString& cell : lines[2].split(QLatin1Char('\t')))
        QVERIFY2(html.contains("<td>" + cell.toHtmlEscaped() + "</td>"), qPrintable(cell));
}

void ListToolsTest::exportWritesTheShownRows_data()
{
    QTest::addColumn<QString>("file");
    // In upper case, so the format has to be found whatever the case of the extension.
    QTest::newRow("csv") << "goods.CSV";
    QTest::newRow("json") << "goods.json";
    QTest::newRow("tsv") << "goods.tsv";
}

// A sort and a filter are set first, so the file must hold the rows on screen in that order and
// not the whole list.
void ListToolsTest::exportWritesTheShownRows()
{
    QFETCH(QString, file);
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    QVERIFY(view.openRecord(ListId::Bases, base("mx01_01_base", b.app.doc().store())));
    CFLListView& goods = view.listView(ListId::BaseGoods);
    goods.horizontalHeader()->sectionClicked(2);
    goods.horizontalHeader()->sectionClicked(2); // price, descending
    view.filterEdit(ListId::BaseGoods).setText(QStringLiteral("pulse"));
    // At least two rows, so that their order counts, and fewer than the list has, so that the
    // filter counts.
    QVERIFY(goods.model()->rowCount() > 1);
    QVERIFY(goods.model()->rowCount() < view.listModel(ListId::BaseGoods).rowCount());
    activate(b.app.frame());
    goods.setFocus();
    // The export takes the list that has the focus, so the focus must have arrived before the
    // command runs.
    QTRY_COMPARE(view.focusedList(), ListId::BaseGoods);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // Stands in for the file dialog and returns the test's path.
    b.app.frame()->exportPicker = [&](const QString& suggested) {
        // A failing QCOMPARE returns without a value, which a function that returns a QString
        // cannot do, so it sits in a lambda of its own.
        [&] { QCOMPARE(suggested, QStringLiteral("base-goods.csv")); }();
        return path;
    };
    b.app.frame()->action(Command::ExportList)->trigger();
    QVERIFY(b.boxes.empty());

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    if (file.endsWith(QStringLiteral(".json"))) {
        const QJsonObject document = QJsonDocument::fromJson(bytes).object();
        QCOMPARE(document.value(QStringLiteral("list")).toString(), QStringLiteral("base-goods"));
        const QList<QStringList> shown = shownRows(goods);
        QStringList titles;
        for (const QJsonValue& title : document.value(QStringLiteral("columns")).toArray())
            titles.push_back(title.toString());
        QCOMPARE(titles, shown.front());
        // Numeric columns' cells are numbers (null when blank), the others texts.
        const QJsonArray rows = document.value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), shown.size() - 1);
        // Counts real numbers, so that a file with nothing but nulls in its numeric columns would
        // not pass.
        int numbers = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QJsonArray cells = rows[r].toArray();
            // shown begins with the titles, so row r of the file is entry r + 1.
            QCOMPARE(cells.size(), shown[r + 1].size());
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const QString& text = shown[r + 1][c];
                const bool numeric = view.listModel(ListId::BaseGoods).list().isNumericColumn(static_cast<int>(c));
                QCOMPARE(cells[c].isDouble() || cells[c].isNull(), numeric);
                // A null goes the other way: its toString() is empty and must equal the blank
                // cell.
                if (cells[c].isDouble())
                    QCOMPARE(cells[c].toDouble(), text.toDouble());
                else
                    QCOMPARE(cells[c].toString(), text);
                numbers += cells[c].isDouble();
            }
        }
        QVERIFY(numbers >= rows.size()); // the price at least
    } else if (file.endsWith(QStringLiteral(".CSV"))) {
        QCOMPARE(readCsvFile(path), shownRows(goods));
    } else {
        QList<QStringList> rows;
        // The line feed at the end would otherwise give one more, empty row.
        for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows.push_back(line.split(QLatin1Char('\t')));
        QCOMPARE(rows, shownRows(goods));
    }
}

// A refused or failed export returns false and puts up one box. An unknown extension is turned
// down, and so is a folder that does not exist.
void ListToolsTest::exportRefusesAnUnknownExtension()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    QTemporaryDir dir;
    QVERIFY(!b.app.frame()->exportList(dir.filePath(QStringLiteral("bases.xls"))));
    QCOMPARE(b.boxes.size(), std::size_t(1));
    QCOMPARE(b.boxes.front().text, QStringLiteral("Choose a file name that ends in .csv, .tsv or .json."));
    QVERIFY(!b.app.frame()->exportList(dir.filePath(QStringLiteral("missing/bases.csv"))));
    QCOMPARE(b.boxes.size(), std::size_t(2));
    QVERIFY(b.boxes.back().text.startsWith(QStringLiteral("Could not write ")));
    // Not even an empty file may be left behind.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The first window is changed and closed, and a second one on the same settings file must come up
// alike. The first has to be gone before the second starts, which is why it has a block of its
// own.
void ListToolsTest::layoutIsRestoredByASecondWindow()
{
    QTemporaryDir config;
    const QString settings = config.filePath(QStringLiteral("zedrin.ini"));
    QRect geometry;
    std::vector<QRect> listsGeometry;
    {
        Browser b(std::nullopt, true, settings);
        QVERIFY(b.waitForLoad());
        CZedrinView& view = *b.app.mainView;
        b.app.frame()->setGeometry(40, 50, 900, 640);
        // Read back instead of repeating the numbers, since the window may not get exactly the
        // size asked for.
        geometry = b.app.frame()->geometry();
        view.selectTab(TabShields);
        view.listView(ListId::Shields).setColumnWidth(1, 123);
        view.listView(ListId::Shields).horizontalHeader()->sectionClicked(2);
        // The second click on the same title turns the order to descending.
        view.listView(ListId::Shields).horizontalHeader()->sectionClicked(2);
        b.app.frame()->action(Command::GameFormatting)->trigger();
        // The borders dragged: the pane wider, the upper list shorter.
        dragHandle(view, "paneSplit", QPoint(-150, 0));
        dragHandle(view, "listSplit", QPoint(0, -60));
        // Dragging left and up makes both values smaller than their defaults, so the second window
        // cannot pass by starting with the defaults.
        QVERIFY(view.paneSplit() < CZedrinView::kPaneSplit);
        QVERIFY(view.listSplit() < CZedrinView::kListSplit);
        listsGeometry = {view.tabControl()->geometry(), view.listView(ListId::Shields).geometry(),
                         view.listView(ListId::RelatedBases).geometry()};
        // Closes with the pane hidden, after the rectangles were taken with it shown. Both its
        // state and its width must survive.
        view.OnInfocard();
        QVERIFY(b.app.frame()->close());
    }
    QVERIFY(QFile::exists(settings));
    Browser b(std::nullopt, true, settings);
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    // Just the size is compared, not the position.
    QCOMPARE(b.app.frame()->geometry().size(), geometry.size());
    QCOMPARE(view.currentTab(), int(TabShields));
    QVERIFY(!view.infocardShown());
    QVERIFY(b.app.frame()->action(Command::GameFormatting)->isChecked());
    QCOMPARE(b.app.doc().infoThread().style(), InfocardStyle::Game);
    // Shows the pane again, as the stored rectangles belong to the layout with it.
    view.OnInfocard();
    QCOMPARE((std::vector<QRect>{view.tabControl()->geometry(), view.listView(ListId::Shields).geometry(),
                                 view.listView(ListId::RelatedBases).geometry()}),
             listsGeometry);
    view.OnInfocard();
    // The width set above on column 1, now asked for by the column's name.
    QCOMPARE(view.listView(ListId::Shields).columnWidth(CFLShieldLst::Class), 123);
    const CFLListCtrl& shields = view.listModel(ListId::Shields).list();
    QCOMPARE(shields.sortColumn(), 2);
    QVERIFY(!shields.sortAscending());
    QCOMPARE(view.listView(ListId::Shields).horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The rows themselves must be sorted, not just the mark in the header.
    QCOMPARE(modelTsv(view.listModel(ListId::Shields)), cliOutput({"--sort", "2:desc", "list", "shields"}));
}

// Widths and sort order are stored with the titles of their columns. When those titles are not the
// list's own, the entry must be dropped as a whole, since its numbers would land on other columns.
void ListToolsTest::layoutOfChangedColumnsIsIgnored()
{
    QTemporaryDir config;
    const QString settings = config.filePath(QStringLiteral("zedrin.ini"));
    {
        // The block ends this object before the browser starts, so its values are written to the
        // file by then.
        QSettings stored(settings, QSettings::IniFormat);
        stored.setValue(QStringLiteral("lists/ship-details/columns"), QStringList{"Hardpoint", "Gone"});
        stored.setValue(QStringLiteral("lists/ship-details/widths"), QVariantList{300, 300});
        stored.setValue(QStringLiteral("lists/ship-details/sortColumn"), 1);
        // For the guns the stored order is descending. Finding it ascending below shows that this
        // entry was dropped.
        stored.setValue(QStringLiteral("lists/guns/columns"), QStringList{"Gun"});
        stored.setValue(QStringLiteral("lists/guns/sortColumn"), 0);
        stored.setValue(QStringLiteral("lists/guns/ascending"), false);
    }
    Browser b(std::nullopt, true, settings);
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    const CFLListCtrl& details = view.listModel(ListId::ShipDetails).list();
    // The list's own widths, fitted to this font, not those stored for other columns.
    QVERIFY(view.listView(ListId::ShipDetails).columnWidth(0) >= details.columns()[0].width);
    QVERIFY(view.listView(ListId::ShipDetails).columnWidth(0) != 300);
    // The stored sort column was 1.
    QCOMPARE(details.sortColumn(), 0);
    QVERIFY(view.listModel(ListId::Guns).list().sortAscending());
}

// Three sessions share one settings file: the first changes the shields' layout, the second does
// not open that tab, the third must still find it. Storing just the lists that were shown would
// lose it in the second.
void ListToolsTest::layoutOfATabNotVisitedIsKept()
{
    QTemporaryDir config;
    const QString settings = config.filePath(QStringLiteral("zedrin.ini"));
    {
        Browser b(std::nullopt, true, settings);
        QVERIFY(b.waitForLoad());
        CZedrinView& view = *b.app.mainView;
        view.selectTab(TabShields);
        view.listView(ListId::Shields).setColumnWidth(1, 123);
        view.listView(ListId::Shields).horizontalHeader()->sectionClicked(2);
        view.listView(ListId::Shields).horizontalHeader()->sectionClicked(2);
        // Leaves the shields, so that the next session starts on another tab.
        view.selectTab(TabBases);
        QVERIFY(b.app.frame()->close());
    }
    {
        // A session that never shows the shields: their widget is never made, and their layout
        // is stored again as it was.
        Browser b(std::nullopt, true, settings);
        QVERIFY(b.waitForLoad());
        QVERIFY(!b.app.mainView->hasListWidgets(ListId::Shields));
        QVERIFY(b.app.frame()->close());
    }
    Browser b(std::nullopt, true, settings);
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    QVERIFY(!view.hasListWidgets(ListId::Shields));
    // The stored order is applied to the list itself, before there is a widget to show it.
    QCOMPARE(modelTsv(view.listModel(ListId::Shields)), cliOutput({"--sort", "2:desc", "list", "shields"}));
    // Showing the tab makes the widgets, which must then take over the stored width and sort mark.
    view.selectTab(TabShields);
    QCOMPARE(view.listView(ListId::Shields).columnWidth(CFLShieldLst::Class), 123);
    QCOMPARE(view.listView(ListId::Shields).horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(view.listView(ListId::Shields).horizontalHeader()->sortIndicatorSection(), 2);
    QVERIFY(view.listView(ListId::Shields).isVisible());
}

// Follows the source window from a selected gun through its text, its colours, opening the folder
// and the editor, and the find field, then fills the same window again from a base's goods.
void ListToolsTest::showSourceOfAGunIsWhatZedrinCliPrints()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    view.selectTab(TabGuns);
    QVERIFY(!b.app.frame()->OnShowSource()); // nothing selected: nothing to show
    QVERIFY(view.openRecord(ListId::Guns, good("mx_pulse_gun_01", b.app.doc().store())));
    activate(b.app.frame());
    QTest::keyClick(b.app.frame(), Qt::Key_U, Qt::ControlModifier);
    CSourceWindow* window = b.app.frame()->sourceWindow();
    QVERIFY(window && window->isVisible());
    // The gun, its [Good] and its munition.
    QTRY_COMPARE_WITH_TIMEOUT(window->statusText(), QStringLiteral("3 sections."), 10000);
    QCOMPARE(window->textView()->toPlainText(), cliOutput({"source", "guns", "mx_pulse_gun_01"}));
    QVERIFY(window->textView()->toPlainText().contains(QStringLiteral("[Munition]\nnickname = mx_pulse_ammo\n")));
    QVERIFY(window->textView()->isReadOnly());

    // The file line bold, the keys coloured up to their "=".
    const QTextDocument& text = *window->textView()->document();
    const QList<QTextLayout::FormatRange> file = text.findBlockByNumber(0).layout()->formats();
    QVERIFY(!file.isEmpty() && file.front().format.fontWeight() == QFont::Bold);
    // Block 0 is the file's line and block 2 the first key of the first section.
    const QList<QTextLayout::FormatRange> key = text.findBlockByNumber(2).layout()->formats();
    QVERIFY(!key.isEmpty());
    // The coloured part is nine characters long: the key and the blank before its "=".
    QCOMPARE(text.findBlockByNumber(2).text().left(key.front().length), QStringLiteral("nickname "));
    QVERIFY(key.front().format.foreground() != file.front().format.foreground());

    QList<QUrl> opened;
    // Records the address in place of opening it; true reports success.
    window->openUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    window->openContainingFolder();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(sampleInstall() + QStringLiteral("/DATA/EQUIPMENT"))});

    // The find field goes to the munition's damage; Open in Editor opens its file at that line.
    activate(window);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::focusWidget(), window->findField());
    QTest::keyClicks(window->findField(), QStringLiteral("HULL_damage"));
    // Found while typing and without regard to case. The selection shows the file's own spelling.
    QCOMPARE(window->textView()->textCursor().selectedText(), QStringLiteral("hull_damage"));
    QList<std::pair<QString, int>> edited;
    window->openEditor = [&](const QString& file, int line) {
        edited.push_back({file, line});
        return true;
    };
    window->openInEditor();
    const QString weapons = QDir::toNativeSeparators(sampleInstall() + QStringLiteral("/DATA/EQUIPMENT/Weapon_Equip.ini"));
    // 94 is the line in the file, not in the window's text, which holds just the three sections.
    QCOMPARE(edited, (QList<std::pair<QString, int>>{{weapons, 94}}));
    QCOMPARE(window->statusText(), QStringLiteral("Opened %1 at line 94.").arg(weapons));
    // Round the end to the only one again; a text that is not there is said so.
    QTest::keyClick(window->findField(), Qt::Key_Return);
    // currentPlace() gives the path with forward slashes, while the editor and the status line get
    // the system's form, so the path is converted back.
    QCOMPARE(window->currentPlace(), std::optional(std::pair(QDir::fromNativeSeparators(weapons), 94)));
    // Typed after the text already in the field, so the search is for "HULL_damagexyz".
    QTest::keyClicks(window->findField(), QStringLiteral("xyz"));
    QCOMPARE(window->statusText(), QStringLiteral("\"HULL_damagexyz\" is not in the source."));
    QVERIFY(window->goToLine(QDir::fromNativeSeparators(weapons), 36));
    QCOMPARE(window->currentPlace(), std::optional(std::pair(QDir::fromNativeSeparators(weapons), 36)));

    // From a base's goods with the focus there: the good's own sections.
    QVERIFY(view.openRecord(ListId::Bases, base("mx01_01_base", b.app.doc().store())));
    int row = -1;
    QVERIFY(goodsRowOf(view.listModel(ListId::BaseGoods), good("mx_shield_light", b.app.doc().store()), &row));
    activate(b.app.frame());
    view.listView(ListId::BaseGoods).setFocus();
    QTRY_COMPARE(view.focusedList(), ListId::BaseGoods);
    view.listView(ListId::BaseGoods).selectListRow(row);
    // The window already open is used again instead of a second one.
    QCOMPARE(b.app.frame()->OnShowSource(), window);
    QTRY_COMPARE_WITH_TIMEOUT(window->statusText(), QStringLiteral("2 sections."), 10000);
    QCOMPARE(window->textView()->toPlainText(), cliOutput({"source", "shields", "mx_shield_light"}));
}

// Runs four searches in the dialog and compares its table with zedrin-cli, then opens a result by
// keyboard, and checks that a reload empties the table and the same search works again.
void ListToolsTest::findEverythingShowsWhatZedrinCliFinds()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    activate(b.app.frame());
    QTest::keyClick(b.app.frame(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // The shortcut must have made the dialog as a child of the frame.
    auto* dialog = b.app.frame()->findChild<CFindDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), dialog->textField());

    // Words, a resource id and a nickname's hash.
    for (const QString& text : {QStringLiteral("nimble"), QStringLiteral("65581"), QStringLiteral("0xB75F6ACE"),
                                QStringLiteral("ULSE_GU")}) {
        // A fresh spy for each search, so an earlier one's signal does not count.
        QSignalSpy shown(dialog, &CFindDialog::resultsShown);
        dialog->textField()->setText(text);
        QTest::keyClick(dialog->textField(), Qt::Key_Return);
        // wait() sees just the signals sent after it starts, so one already sent during the key
        // press is looked for first.
        QVERIFY(shown.count() == 1 || shown.wait(30000));
        // Puts the dialog's table into the form zedrin-cli prints, titles included.
        QString tsv = QStringLiteral("Kind\tName\tNickname\tMatch\tExcerpt\n");
        for (int r = 0; r < dialog->results()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < dialog->results()->columnCount(); ++c)
                cells.push_back(dialog->results()->item(r, c)->text());
            tsv += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        QCOMPARE(tsv, cliOutput({"search", text}));
    }
    // Left by the last search, "ULSE_GU": the two pulse guns.
    QCOMPARE(dialog->results()->rowCount(), 2);
    // Down from the field goes to the results, on the first.
    QTest::keyClick(dialog->textField(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), dialog->results());
    QCOMPARE(dialog->results()->currentRow(), 0);
    // Moves to the second result, which must be the gun that Return opens.
    QTest::keyClick(dialog->results(), Qt::Key_Down);
    QTest::keyClick(dialog->results(), Qt::Key_Return);
    QCOMPARE(view.currentTab(), int(TabGuns));
    QCOMPARE(view.listModel(ListId::Guns).record(view.listView(ListId::Guns).selectedRow()), good("mx_pulse_gun_02", b.app.doc().store()));

    // A reload forgets the results, whose records are gone.
    b.app.frame()->OnReload();
    // Checked before the load has ended, while there are no new records yet.
    QCOMPARE(dialog->results()->rowCount(), 0);
    QVERIFY(b.waitForLoad());
    QSignalSpy shown(dialog, &CFindDialog::resultsShown);
    // Searches for the text still in the field, now among the new records.
    dialog->find();
    QVERIFY(shown.count() == 1 || shown.wait(30000));
    QCOMPARE(dialog->results()->rowCount(), 2);
}

namespace {

// The sample's infocards, each read waiting until the test lets the readings go on.
struct HeldInfocards : IInfocardSource {
    std::optional<std::string> loadInfocard(const std::vector<uint32_t>& ids, InfocardStyle style) override
    {
        // A unique_lock, because waiting has to give the mutex up; otherwise neither
        // waitForARead() nor release() could get in.
        std::unique_lock lock(mutex);
        // Counted and announced before the wait, so waitForARead() returns while this read is
        // still held.
        ++reads;
        changed.notify_all();
        // The condition also covers a release that came first: the read then goes straight on.
        changed.wait(lock, [this] { return released; });
        return sampleSession().infocards->loadInfocard(ids, style);
    }
    void waitForARead()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return reads > 0; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        // Stays true, so later reads are not held.
        released = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    // Reads begun so far; guarded by mutex, as is released.
    int reads = 0;
    bool released = false;
};

} // namespace

// Holds the first search inside an infocard read, starts a second, and lets the reads go on. Just
// the second may deliver.
void ListToolsTest::aNewerSearchReplacesARunningOne()
{
    HeldInfocards infocards;
    std::shared_mutex gate;
    CJobRunner jobs;
    CSearchWorker worker(infocards, gate, jobs);
    CViewLists lists(sampleSession().store, *sampleSession().names);
    QVERIFY(lists.Init());
    QVERIFY(lists.Load());
    QStringList texts;
    QString tsv;
    connect(&worker, &CSearchWorker::resultsReady, this, [&](const QString& text, const std::vector<SearchHit>& hits) {
        texts.push_back(text);
        std::ostringstream out;
        // Written as the command line's table while the hits are at hand, so the two can be
        // compared as text.
        writeTable(out, "search", searchTable(hits), TableFormat::Tsv);
        tsv = QString::fromStdString(out.str());
    });

    worker.search(QStringLiteral("nimble"), lists);
    infocards.waitForARead(); // the first search reads the infocards
    // The first search is held in its read, so this one surely meets it unfinished.
    worker.search(QStringLiteral("ULSE_GU"), lists);
    infocards.release();
    QTRY_COMPARE(texts.size(), 1);
    // Leaves time for results of the replaced search, which must not come.
    QTest::qWait(100);
    QCOMPARE(texts, QStringList{QStringLiteral("ULSE_GU")});
    QCOMPARE(tsv, cliOutput({"search", "ULSE_GU"}));
    QVERIFY(worker.ready());
}

// Turns the extra columns on, compares the lists with zedrin-cli under the same option, and
// expects a second window on the same settings file to start with them.
void ListToolsTest::extraColumnsShowWhatZedrinCliPrintsAndAreRemembered()
{
    QTemporaryDir config;
    const QString settings = config.filePath(QStringLiteral("zedrin.ini"));
    {
        Browser b(std::nullopt, true, settings);
        QVERIFY(b.waitForLoad());
        QAction* extra = b.app.frame()->action(Command::ExtraColumns);
        QVERIFY(!extra->isChecked());
        extra->trigger();
        QVERIFY(extra->isChecked());
        // One after another, the lists that gain columns.
        for (const char* list : {"guns", "missiles", "ships"})
            QCOMPARE(modelTsv(b.app.mainView->listModel(*listNamed(list))),
                     cliOutput({"--extra-columns", "list", list}));
        // Lists without extra columns stay as they are.
        QCOMPARE(modelTsv(b.app.mainView->listModel(ListId::Bases)), cliOutput({"list", "bases"}));
        // Closing stores the setting for the next window.
        QVERIFY(b.app.frame()->close());
    }
    Browser again(std::nullopt, true, settings);
    QVERIFY(again.waitForLoad());
    QVERIFY(again.app.frame()->action(Command::ExtraColumns)->isChecked());
    QCOMPARE(modelTsv(again.app.mainView->listModel(ListId::Guns)), cliOutput({"--extra-columns", "list", "guns"}));
}

// Changing the columns and reloading both fill the lists again. Neither may lose the filter or its
// count in the tab title, and the change of columns must also keep the history in both directions.
void ListToolsTest::filteredTitleCountAndHistorySurviveExtraColumnsAndReload()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    CMainFrame& frame = *b.app.frame();
    // Two records opened in turn, so that there is a place to go back to.
    QVERIFY(view.openRecord(ListId::Bases, base("mx01_01_base", b.app.doc().store())));
    QVERIFY(view.openRecord(ListId::Guns, good("mx_pulse_gun_02", b.app.doc().store())));
    view.filterEdit(ListId::Guns).setText(QStringLiteral("Mk"));
    // Reads the title anew at each call, since it is compared after each change.
    const auto title = [&] { return view.tabBar()->tabText(TabGuns); };
    const int shown = view.listView(ListId::Guns).model()->rowCount();
    const int all = view.listModel(ListId::Guns).rowCount();
    // The filter must hide something and leave something, or the title would have no count to
    // keep.
    QVERIFY(shown > 0 && shown < all);
    const QString filtered = QStringLiteral("Guns (%1 of %2)").arg(shown).arg(all);
    QCOMPARE(title(), filtered);

    // The columns change, the rows and the records do not: the count and the places stay.
    frame.action(Command::ExtraColumns)->trigger();
    QCOMPARE(title(), filtered);
    QVERIFY(frame.action(Command::Back)->isEnabled());
    frame.action(Command::Back)->trigger();
    QCOMPARE(view.currentTab(), int(TabBases));
    // Changed again after a step back, so that the place ahead is put to the test too.
    frame.action(Command::ExtraColumns)->trigger();
    QVERIFY(frame.action(Command::Forward)->isEnabled());

    // A reload fills the lists again under the filter still set.
    frame.action(Command::Reload)->trigger();
    QVERIFY(b.waitForLoad());
    QCOMPARE(title(), filtered);
}
