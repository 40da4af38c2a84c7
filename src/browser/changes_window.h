#pragma once
#include "views/changes_list.h"

#include <QMainWindow>

#include <memory>

class CCompareSession;
class CFilterEdit;
class CFLListView;
class CListModel;
class CMainFrame;
class QComboBox;
class QLabel;

// "Changes": what the install in use changes against another one, for a list chosen at the top,
// as a list of the window's own kind (sortable, filtered, exported as Export List... writes). A
// double click on a row selects its record in the main window.
class CChangesWindow : public QMainWindow {
    Q_OBJECT
public:
    CChangesWindow(CCompareSession& session, CMainFrame& frame);
    ~CChangesWindow() override;

    QComboBox* chooser() const { return chooser_; }
    CListModel& model() { return *model_; }
    CFLListView& listView() { return *view_; }
    CFilterEdit& filterEdit() { return *filter_; }
    // The name of the chosen list ("guns", "markets", ...).
    QString currentList() const;
    QString statusText() const;

    // Asks for the chosen list's changes; the table follows once they are made.
    void refresh(const QString& installDir);
    // The install in use is loading: the table, which points into its records, goes.
    void clear();
    // Selects the record of a row of the list in the main window; false after saying why not.
    bool openRow(int row);
    // "Export...": asks for a file and writes the table as shown.
    void OnExport();
    bool exportTo(const QString& path);

private:
    void showChanges(const QString& list);
    void setStatus(const QString& text);

    CCompareSession& session_;
    CMainFrame& frame_;
    CFLChangesLst changes_;
    std::unique_ptr<CListModel> model_;
    QComboBox* chooser_;
    QLabel* heading_;
    CFilterEdit* filter_;
    CFLListView* view_;
    QString installDir_;
};
