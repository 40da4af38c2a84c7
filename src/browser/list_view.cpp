#include "browser/list_view.h"

#include "browser/list_model.h"
#include "views/guarded.h"
#include "views/list_ctrl.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

CFLListView::CFLListView(CListModel& model, QWidget* parent) : QTableView(parent), model_(model)
{
    setModel(&model_);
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
        model_.columnClicked(column);
        showSortIndicator();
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
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CFLListView::applyColumns()
{
    // Widths are the list's own only when its columns change; a refill keeps the user's widths.
    QStringList titles;
    for (const ListColumn& column : model_.list().columns())
        titles.push_back(QString::fromStdString(column.title));
    if (titles == titles_)
        return;
    titles_ = titles;
    for (int c = 0; c < model_.list().columnCount(); ++c)
        setColumnWidth(c, model_.list().columns()[c].width);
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
        clickedRow_ = index.row();
        clickedColumn_ = index.column();
        if (!showMenu)
            return;
        QMenu attributes(QStringLiteral("Attributes"), this);
        attributes.addAction(QStringLiteral("&Copy"), this, &CFLListView::copyClickedCell);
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
    const bool ctrlOnly = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (ctrlOnly && (event->key() == Qt::Key_C || event->key() == Qt::Key_Insert)) {
        copyClickedCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
