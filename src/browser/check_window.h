#pragma once
#include "shell/message_sink.h"
#include "views/check_list.h"

#include <QMainWindow>

#include <memory>

class CFilterEdit;
class CFLListView;
class CJobRunner;
class CListModel;
class QLabel;

// What the Check Install window asks of the main window.
class ICheckHost {
public:
    virtual ~ICheckHost() = default;
    // Asks for the file an export writes; an empty text cancels.
    virtual QString pickExportFile(const QString& suggested) = 0;
    virtual void showBox(const QString& text, MessageIcon icon) = 0;
    // Shows the file at path (as found on disk) in Show Source, at line (from 1; 0 for its top).
    virtual void showSourceAt(const QString& path, int line) = 0;
};

// "Check Install": every problem of the references between the install's files, as a list of the
// window's own kind (filtered, sorted, exported as Export List... writes), its counts by severity
// in the title. The check runs through the job runner; a double click on a row shows its file at
// its line.
class CCheckWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window of its own, owned by parent.
    CCheckWindow(CJobRunner& jobs, ICheckHost& host, QWidget* parent);
    ~CCheckWindow() override;

    CListModel& model() { return *model_; }
    CFLListView& listView() { return *view_; }
    CFilterEdit& filterEdit() { return *filter_; }
    const CFLCheckLst& list() const { return rows_; }
    QString statusText() const;

    // Checks the install at installDir afresh; the table follows once the check is over.
    void refresh(const QString& installDir);
    // Shows rows (what a check of installDir found).
    void showRows(std::vector<CheckRow> rows);
    // Shows the file of a row of the list at its line; false for no row.
    bool openRow(int row);
    // "Export...": asks for a file and writes the table as shown.
    void OnExport();
    bool exportTo(const QString& path);

signals:
    // A check's rows are shown.
    void checked();

private:
    void setStatus(const QString& text);

    CJobRunner& jobs_;
    ICheckHost& host_;
    CFLCheckLst rows_;
    std::unique_ptr<CListModel> model_;
    QLabel* heading_;
    CFilterEdit* filter_;
    CFLListView* view_;
    QString installDir_;
};
