#pragma once
#include <QTableView>

class CListModel;

// The widget of one list: grid lines, one full row selected at a time and kept visible, header
// clicks that sort by the list's own toggle, and a right-click menu that copies the clicked cell.
class CFLListView : public QTableView {
    Q_OBJECT
public:
    explicit CFLListView(CListModel& model, QWidget* parent = nullptr);

    CListModel& listModel() { return model_; }
    // The first selected row, or -1.
    int selectedRow() const;

    // The cell under the last right click on a row; row -1 before any.
    int clickedRow() const { return clickedRow_; }
    int clickedColumn() const { return clickedColumn_; }
    // The right click: remembers the cell under pos and opens the "Attributes" menu; below the
    // last row it does nothing. Returns whether a row was hit.
    bool rightClick(const QPoint& pos, bool showMenu = true);
    // Puts the clicked cell's text on the clipboard; nothing before the first right click.
    void copyClickedCell();

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumns();
    void showSortIndicator();

    CListModel& model_;
    int clickedRow_ = -1;
    int clickedColumn_ = 0;
    QStringList titles_; // the columns the widths were set for
};
