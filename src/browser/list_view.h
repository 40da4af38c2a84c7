#pragma once
#include <QTableView>

#include "browser/list_filter.h"
#include "views/table_output.h"

class CListModel;

// The widget of one list: grid lines, one full row selected at a time and kept visible, header
// clicks that sort by the list's own toggle, and a right-click menu that copies the clicked cell.
// It shows the list through a filter; every row number it takes or gives is the list's own.
class CFLListView : public QTableView {
    Q_OBJECT
public:
    explicit CFLListView(CListModel& model, QWidget* parent = nullptr);

    CListModel& listModel() { return model_; }
    CListFilter& filter() { return filter_; }
    // Filters the rows by text. A selected row the filter hides leaves no selection behind: the
    // view would otherwise move it to a neighbour the user never chose.
    void setFilterText(const QString& text);
    // The first selected row, or -1.
    int selectedRow() const;
    // After the rows shown changed order or number: the selected row in sight, else the top.
    void keepSelectionInView();
    // Selects a row of the list and scrolls to it; false when the filter hides it.
    bool selectListRow(int row);
    // The list's row shown at a row of the view, and back (-1 when hidden).
    int listRow(int viewRow) const;
    int viewRow(int listRow) const;

    // The titles and the shown rows, in the order shown.
    ListTable shownTable();
    // Puts the selected row with the column titles on the clipboard, as tab-separated text and as
    // an HTML table; nothing without a selection.
    void copyRowWithTitles();

    // The cell under the last right click on a row; row -1 before any.
    int clickedRow() const { return clickedRow_; }
    int clickedColumn() const { return clickedColumn_; }
    // The right click: remembers the cell under pos and opens the "Attributes" menu; below the
    // last row it does nothing. Returns whether a row was hit.
    bool rightClick(const QPoint& pos, bool showMenu = true);
    // Puts the clicked cell's text on the clipboard; nothing before the first right click.
    void copyClickedCell();

    // A width kept from an earlier run: the cells do not widen the column.
    void setStoredColumnWidth(int column, int width);

    // The sort indicator after the list's order changed without a click.
    void showSortIndicator();

    // Enter with these modifiers opens the selected row by a column, whatever cell is current;
    // the right-click menu offers the same under the text.
    struct OpenKey {
        Qt::KeyboardModifiers modifiers;
        int column;
        QString text;
    };
    void setOpenKeys(std::vector<OpenKey> keys) { openKeys_ = std::move(keys); }

signals:
    void gotFocus();
    // Enter or a double click on a row of the list, and the column of the cell.
    void rowActivated(int row, int column);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // With new columns each is as wide as its title; once rows come, as its widest first cells.
    void applyColumns();
    void fitCells();

    CListModel& model_;
    CListFilter filter_;
    int clickedRow_ = -1;
    int clickedColumn_ = 0;
    std::vector<OpenKey> openKeys_;
    QStringList titles_;     // the columns the widths were set for
    std::vector<bool> kept_; // per column: a stored width, which the cells leave alone
    bool cellsFitted_ = false;
};
