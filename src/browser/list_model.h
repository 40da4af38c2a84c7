#pragma once
#include <QAbstractTableModel>

class CFLListCtrl;

// A table model over one list of the list family: its rows are the list's record pointers, its
// texts come from the list on demand and its order is the list's own comparison.
class CListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int RecordRole = Qt::UserRole;

    explicit CListModel(CFLListCtrl& list, QObject* parent = nullptr);

    CFLListCtrl& list() { return list_; }
    const void* record(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Runs a change of the list's rows or columns (a fill, a clear) as a reset of the model.
    template <class Change> void refill(Change&& change)
    {
        beginRefill();
        change();
        endRefill();
    }
    // The two halves of refill, for a change that spans several lists.
    void beginRefill() { beginResetModel(); }
    void endRefill() { endResetModel(); }

    // A header click: the list's toggle of column and direction, then its sort. Rows move with
    // their persistent indexes, so the selection stays on its record.
    void columnClicked(int column);

private:
    CFLListCtrl& list_;
};
