/*
 * Shows one list control in a table, through a filter that can hide rows. Two row numberings meet
 * here: the view's, which counts shown rows, and the list's; listRow and viewRow convert between
 * them, and signals, the selection methods and the remembered click use the list's. A header click
 * goes to the model, which has the list sort itself, and the arrow is then read back from the
 * list. A model reset runs applyColumns, which sets widths only for new columns or for the first
 * rows to arrive.
 */
#include "browser/list_view.h"

#include <algorithm>

#include "browser/list_model.h"
#include "views/guarded.h"
#include "views/list_ctrl.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>

#include <sstream>

CFLListView::CFLListView(CListModel& model, QWidget* parent) : QTableView(parent), model_(model)
{
    // The filter is attached to the model before the reset handler below is connected. Qt calls
    // slots in order of connection, so the filter and the header already know the new columns when
    // applyColumns sets widths.
    filter_.setSourceModel(&model_);
    setModel(&filter_);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false); // Tab moves on, as in a form
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The view's own sorting stays off, so the list alone decides the order. The arrow is set
        // after the sort, from the column and direction the list then reports.
        model_.columnClicked(column);
        showSortIndicator();
        keepSelectionInView();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(listRow(index.row()), index.column());
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { rightClick(pos); });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        showSortIndicator();
    });
    applyColumns();
    showSortIndicator();
}

int CFLListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : listRow(rows.front().row());
}

int CFLListView::listRow(int viewRow) const
{
    // A row outside the view, -1 included, gives an invalid index and so -1; viewRow does the same
    // for the list's rows. Callers can therefore pass on the -1 of an empty selection unchecked.
    const QModelIndex index = filter_.mapToSource(filter_.index(viewRow, 0));
    return index.isValid() ? index.row() : -1;
}

int CFLListView::viewRow(int listRow) const
{
    const QModelIndex index = filter_.mapFromSource(model_.index(listRow, 0));
    return index.isValid() ? index.row() : -1;
}

void CFLListView::setFilterText(const QString& text)
{
    // The selection is remembered as a list row, a number that filtering does not change. If row 7
    // was selected and is now hidden, viewRow(7) is -1, and whatever the view selected in its
    // place is cleared.
    const int selected = selectedRow();
    filter_.setText(text);
    if (selected >= 0 && viewRow(selected) < 0 && selectedRow() >= 0)
        selectionModel()->clearSelection();
    keepSelectionInView();
}

void CFLListView::keepSelectionInView()
{
    const int shown = viewRow(selectedRow());
    if (shown >= 0)
        scrollTo(filter_.index(shown, 0));
    else
        scrollToTop();
}

bool CFLListView::selectListRow(int row)
{
    const int shown = viewRow(row);
    // A hidden row, or one the list does not have, leaves the present selection as it was.
    if (shown < 0)
        return false;
    selectRow(shown);
    scrollTo(filter_.index(shown, 0));
    return true;
}

ListTable CFLListView::shownTable()
{
    CFLListCtrl& list = model_.list();
    ListTable table = columnsOf(list);
    // Counts the shown rows and translates each: if only list rows 2 and 5 pass the filter, shown
    // rows 0 and 1 read the cells of 2 and 5.
    for (int shown = 0; shown < filter_.rowCount(); ++shown)
        rowCells(list, static_cast<std::size_t>(listRow(shown)), table.rows.emplace_back());
    return table;
}

void CFLListView::copyRowWithTitles()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    CFLListCtrl& list = model_.list();
    ListTable table;
    auto& cells = table.rows.emplace_back();
    QString html = QStringLiteral("<table>\n<tr>");
    for (int column = 0; column < list.columnCount(); ++column) {
        table.columns.push_back(list.columns()[column].title);
        cells.push_back(list.cellText(row, column));
        // Cell text is escaped so that a "<" or "&" in it appears as text instead of being read as
        // markup.
        html += QStringLiteral("<th>") + QString::fromStdString(validUtf8(table.columns.back())).toHtmlEscaped() +
                QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>\n<tr>");
    for (const std::string& cell : cells)
        html += QStringLiteral("<td>") + QString::fromStdString(validUtf8(cell)).toHtmlEscaped() + QStringLiteral("</td>");
    html += QStringLiteral("</tr>\n</table>\n");
    std::ostringstream text;
    writeTable(text, "", table, TableFormat::Tsv);
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text.str()));
    data->setHtml(html);
    // The clipboard takes ownership of the data; without a clipboard it still belongs to this
    // method, which must delete it.
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setMimeData(data);
    else
        delete data;
}

void CFLListView::applyColumns()
{
    // Widths are the list's own only when its columns change; a refill keeps the user's widths.
    QStringList titles;
    for (const ListColumn& column : model_.list().columns())
        titles.push_back(QString::fromStdString(column.title));
    // Equal titles mean a refill, which touches neither the widths nor the stored marks. New
    // titles clear both the marks and cellsFitted_, so stored widths have to be set again after
    // the columns change.
    if (titles != titles_) {
        titles_ = titles;
        kept_.assign(titles.size(), false);
        cellsFitted_ = false;
        // The list's widths are for another platform's font: no title is cut in this one.
        for (int c = 0; c < model_.list().columnCount(); ++c)
            setColumnWidth(c, std::max(model_.list().columns()[c].width, horizontalHeader()->sectionSizeHint(c)));
    }
    // Columns can arrive before any row, so fitting waits for the first fill that has rows and
    // then runs once for this set of columns.
    if (!cellsFitted_ && model_.rowCount() > 0) {
        cellsFitted_ = true;
        fitCells();
    }
}

void CFLListView::fitCells()
{
    // The first rows stand for the rest: measuring every row of a large mod would hold up the fill.
    constexpr int kMeasuredRows = 100;
    // A list of 30 rows is measured whole, one of 5000 by its first 100. The count is the list's
    // but the cells come through the filter; an index past the last shown row is invalid and its
    // size hint widens nothing.
    const int rows = std::min(model_.rowCount(), kMeasuredRows);
    for (int c = 0; c < model_.columnCount(); ++c) {
        if (kept_[c])
            continue;
        int width = columnWidth(c);
        // The width starts from the present one and only grows, so the title stays uncut; the
        // extra pixel is for the grid line.
        for (int row = 0; row < rows; ++row)
            width = std::max(width, sizeHintForIndex(model()->index(row, c)).width() + (showGrid() ? 1 : 0));
        setColumnWidth(c, width);
    }
}

void CFLListView::setStoredColumnWidth(int column, int width)
{
    if (column < 0 || column >= static_cast<int>(kept_.size()))
        return;
    // The mark keeps a later fitCells from widening the column, as when the width is restored
    // before the first rows arrive.
    kept_[column] = true;
    setColumnWidth(column, width);
}

void CFLListView::showSortIndicator()
{
    const CFLListCtrl& list = model_.list();
    horizontalHeader()->setSortIndicator(list.sortColumn(),
                                         list.sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool CFLListView::rightClick(const QPoint& pos, bool showMenu)
{
    bool hit = false;
    guarded("CFLListCtrl::OnRClick", [&] {
        const QModelIndex index = indexAt(pos);
        if (!index.isValid())
            return;
        hit = true;
        // The cell is remembered before showMenu is looked at, so a call without the menu still
        // sets what copyClickedCell copies.
        clickedRow_ = listRow(index.row());
        clickedColumn_ = index.column();
        if (!showMenu)
            return;
        QMenu attributes(QStringLiteral("Attributes"), this);
        attributes.addAction(QStringLiteral("&Copy"), this, &CFLListView::copyClickedCell);
        if (!openKeys_.empty())
            attributes.addSeparator();
        for (const OpenKey& key : openKeys_) {
            const QString keys = QKeySequence(static_cast<int>(key.modifiers) | Qt::Key_Enter).toString(QKeySequence::NativeText);
            // Row and column are copied into the action, which then opens the cell of this click
            // even if clickedRow_ changes while the menu is open. The text after the tab only
            // displays the key; keyPressEvent handles it.
            const int row = clickedRow_;
            const int column = key.column;
            attributes.addAction(key.text + QLatin1Char('\t') + keys, this, [this, row, column] { emit rowActivated(row, column); });
        }
        attributes.exec(viewport()->mapToGlobal(pos));
    });
    return hit;
}

void CFLListView::copyClickedCell()
{
    if (clickedRow_ < 0)
        return;
    CFLListCtrl& list = model_.list();
    // The row may be gone since the click: a refill keeps the clicked cell, not its row.
    const bool exists = static_cast<std::size_t>(clickedRow_) < list.rowCount() && clickedColumn_ < list.columnCount();
    const std::string text = exists ? list.cellText(clickedRow_, clickedColumn_) : std::string();
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(QString::fromStdString(text));
}

void CFLListView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    emit gotFocus();
}

void CFLListView::keyPressEvent(QKeyEvent* event)
{
    // Qt marks the keypad's Enter with KeypadModifier; without removing it, that key would match
    // no open key and not count as plain Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto openKey = std::find_if(openKeys_.begin(), openKeys_.end(),
                                      [&](const OpenKey& key) { return key.modifiers == modifiers; });
    if (enter && (openKey != openKeys_.end() || modifiers == Qt::NoModifier)) {
        // An open key for Shift with column 3 makes Shift+Enter report column 3. Plain Enter
        // without an open key reports the current cell's column, or 0 when no cell is current. The
        // key is used up even when no row is selected.
        if (const int row = selectedRow(); row >= 0)
            emit rowActivated(row, openKey != openKeys_.end() ? openKey->column : std::max(currentIndex().column(), 0));
        event->accept();
        return;
    }
    const bool ctrlOnly = modifiers == Qt::ControlModifier;
    if (ctrlOnly && (event->key() == Qt::Key_C || event->key() == Qt::Key_Insert)) {
        // Copies the cell last right-clicked, not the current one. Returning here keeps the base
        // class from putting the current cell on the clipboard instead.
        copyClickedCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
