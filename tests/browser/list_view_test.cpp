/*
 * Drives a list widget over the sample session's bases or guns with synthetic mouse, key and
 * context-menu events, then checks the clipboard, the order of the rows and the scroll bar. In
 * each test a list feeds a model and the model feeds a view, and the list's rows are loaded inside
 * the model's refill callback. Rows have two numberings, the list's own and the view's, which part
 * once a filter hides rows. The clipboard is shared by the whole process, so it is set to a known
 * marker before each test.
 */
#include "list_view_test.h"

#include "browser/list_model.h"
#include "browser/list_view.h"
#include "sample_session.h"
#include "views/base_list.h"
#include "views/gun_list.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// A list of the sample's bases in a shown widget.
struct BaseListWidget {
    BaseListWidget() : list(sampleSession().store, *sampleSession().names), model(list), view(model)
    {
        list.Init();
        model.refill([&] { list.Load(); });
        view.resize(900, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // Rows of the view: the unfiltered list's own.
    QPoint cellCenter(int row, int column) const { return view.visualRect(view.model()->index(row, column)).center(); }
    // Members are built in this order and destroyed in reverse: the model is given the list and
    // the view is given the model, so neither outlives what it was built on.
    CFLBaseLst list;
    CListModel model;
    CFLListView view;
};

QString clipboardText() { return QApplication::clipboard()->text(); }

void sendContextMenu(CFLListView& view, QPoint pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
    // sendEvent delivers at once and returns after the handler. If the handler runs a menu with
    // its own event loop, this call blocks until that menu closes, so callers queue their timer
    // beforehand.
    QApplication::sendEvent(view.viewport(), &event);
}

} // namespace

void ListViewTest::init()
{
    QVERIFY(sampleSession().loaded);
    // The marker makes "nothing was copied" testable: text left by an earlier test could otherwise
    // pass for a copy.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
}

void ListViewTest::copyTakesExactlyTheRightClickedCell()
{
    BaseListWidget w;
    // Before any right click neither the command nor Ctrl+C places anything.
    w.view.copyClickedCell();
    QTest::keyClick(&w.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), QStringLiteral("untouched"));

    // The row is selected on its name, the right click is on another column: that one is copied.
    w.view.selectRow(1);
    QVERIFY(w.view.rightClick(w.cellCenter(1, CFLBaseLst::SystemNickname), false));
    w.view.copyClickedCell();
    QCOMPARE(clipboardText(), QString::fromStdString(w.list.cellText(1, CFLBaseLst::SystemNickname)));
    // The literal pins the value, since the comparison with the list's own cell would also hold if
    // both sides were empty.
    QCOMPARE(clipboardText(), QStringLiteral("mx02"));

    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    QVERIFY(w.view.rightClick(w.cellCenter(3, 0), false));
    QTest::keyClick(&w.view, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(clipboardText(), QStringLiteral("Rügen Station"));
    // The marker goes back in between the two shortcuts, so Ctrl+C cannot pass on the text that
    // Ctrl+Insert has just placed.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::keyClick(&w.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), QStringLiteral("Rügen Station"));

    // Below the last row: no hit, and the earlier cell stays the one copied.
    const QPoint below(10, w.view.viewport()->height() - 5);
    QVERIFY(!w.view.rightClick(below, false));
    // Row 3, column 0 is the hit made before the two shortcuts; the miss must leave both numbers
    // as they were.
    QCOMPARE(w.view.clickedRow(), 3);
    QCOMPARE(w.view.clickedColumn(), 0);
}

void ListViewTest::menuOffersCopyOnlyOverARow()
{
    BaseListWidget w;
    QString title;
    QStringList items;
    bool shown = false;
    // Queued before the event is sent, because the menu holds up sendContextMenu; the timer fires
    // inside the menu's own event loop and inspects it from there.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = menu != nullptr;
        if (!menu)
            return;
        title = menu->title();
        for (QAction* action : menu->actions())
            items.push_back(action->text());
        // The action is triggered first, for the clipboard check below, and then the menu is
        // closed, which lets sendContextMenu return.
        menu->actions().front()->trigger();
        menu->close();
    });
    sendContextMenu(w.view, w.cellCenter(2, CFLBaseLst::Nickname));
    QVERIFY(shown);
    QCOMPARE(title, QStringLiteral("Attributes"));
    QCOMPARE(items, QStringList{QStringLiteral("&Copy")});
    QCOMPARE(clipboardText(), QStringLiteral("mx01_01_base"));

    shown = false;
    QTimer::singleShot(0, [&] {
        // No popup is expected here, but one that did open is closed, or the test would hang in
        // its event loop instead of failing.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });
    sendContextMenu(w.view, QPoint(10, w.view.viewport()->height() - 5));
    // Without a menu no nested event loop runs, so the queued timer fires only during this wait;
    // checking straight away would prove nothing.
    QTest::qWait(20);
    QVERIFY(!shown);
}

void ListViewTest::headerClickTwiceReversesAndKeepsTheSelection()
{
    CFLGunLst list(sampleSession().store, *sampleSession().names);
    list.Init();
    CListModel model(list);
    model.refill([&] { list.Load(); });
    CFLListView view(model);
    view.resize(1200, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    auto nicknames = [&] {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.push_back(model.index(row, CFLGunLst::Nickname).data().toString());
        return out;
    };
    auto clickHeader = [&](int section) {
        QHeaderView* header = view.horizontalHeader();
        // The middle of the section keeps the click off the resize handles at its edges, and
        // sectionViewportPosition allows for horizontal scrolling.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };

    view.selectRow(0);
    // Sorting changes row numbers but not the record's address, so the pointer tells whether the
    // selection followed its gun: from row 0 to row 2 of three once the order is reversed.
    const void* selected = model.record(0);
    const QStringList byName = nicknames();
    QCOMPARE(byName, (QStringList{"mx_pulse_gun_01", "mx_pulse_gun_02", "mx_pulse_turret_01"}));

    clickHeader(0); // the sort column already: reversed
    QCOMPARE(list.sortColumn(), 0);
    QVERIFY(!list.sortAscending());
    QStringList reversed = byName;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(nicknames(), reversed);
    QCOMPARE(model.record(view.selectedRow()), selected);
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    clickHeader(4); // Price: a new column starts ascending
    QCOMPARE(list.sortColumn(), 4);
    QVERIFY(list.sortAscending());
    // Ascending by price gives the same order as ascending by name in the sample, so the
    // sortColumn check above is what tells the two apart.
    QCOMPARE(nicknames(), (QStringList{"mx_pulse_gun_01", "mx_pulse_gun_02", "mx_pulse_turret_01"}));
    clickHeader(4);
    QCOMPARE(nicknames(), (QStringList{"mx_pulse_turret_01", "mx_pulse_gun_02", "mx_pulse_gun_01"}));
    QCOMPARE(model.record(view.selectedRow()), selected);
}

void ListViewTest::modelPassesTheItemModelTester()
{
    CFLGunLst list(sampleSession().store, *sampleSession().names);
    list.Init();
    CListModel model(list);
    // Attached while the model is still empty, so it watches the filling, the sorting and the
    // emptying. In QtTest mode a broken model rule is reported as a test failure, so the steps
    // below need no checks of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.refill([&] { list.Load(); });
    model.columnClicked(CFLGunLst::Price);
    model.refill([&] { list.DeleteAllItems(); });
}

void ListViewTest::filterAndSortKeepTheSelectionInViewElseGoToTheTop()
{
    CFLGunLst list(sampleSession().store, *sampleSession().names);
    list.Init();
    CListModel model(list);
    model.refill([&] { list.Load(); });
    CFLListView view(model);
    // Room for about one row: the three guns scroll.
    view.resize(600, view.horizontalHeader()->sizeHint().height() + view.verticalHeader()->defaultSectionSize() * 3 / 2 +
                         view.horizontalScrollBar()->sizeHint().height() + 2 * view.frameWidth());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar* bar = view.verticalScrollBar();
    // With no room to scroll the bar would stay at 0 and the check for the top would pass for
    // nothing.
    QVERIFY(bar->maximum() > 0);
    auto inView = [&](int listRow) {
        // Takes a row of the list and maps it to the view's row first. The centre of the cell is
        // enough, as a row may be cut off in so low a window.
        const QRect cell = view.visualRect(view.model()->index(view.viewRow(listRow), 0));
        return view.viewport()->rect().contains(cell.center());
    };

    // Without a selection a new order starts at the top.
    bar->setValue(bar->maximum());
    QHeaderView* header = view.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(bar->value(), 0);

    // Clearing a filter that kept the selected row brings that row into view.
    const int selected = view.listRow(static_cast<int>(list.rowCount()) - 1);
    QVERIFY(view.selectListRow(selected));
    // Filtering by the row's own first cell guarantees that the selected row passes the filter.
    view.setFilterText(QString::fromStdString(list.cellText(static_cast<std::size_t>(selected), 0)));
    QVERIFY(view.viewRow(selected) >= 0);
    // Starts from the top, so that only a scroll made by clearing the filter can bring the last
    // row into view.
    bar->setValue(0);
    view.setFilterText(QString());
    QVERIFY(bar->value() > 0);
    QVERIFY(inView(selected));
}
