#pragma once
#include <QSortFilterProxyModel>

#include <string>
#include <vector>

// The rows of a list whose cells hold a text, ignoring case as search does. It only hides rows: the list keeps
// its own order, and the view maps its rows back to the list's. Each row's cells are read once
// per fill or sort and kept case-folded, so that typing does not ask the list for every cell again.
class CListFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CListFilter(QObject* parent = nullptr);

    void setText(const QString& text);
    bool active() const { return !text_.empty(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void forgetRows() { rows_.clear(); }

    std::string text_;                      // case-folded UTF-8
    mutable std::vector<std::string> rows_; // per source row, its cells joined and folded
};
