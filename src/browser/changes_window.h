#pragma once
#include "shell/message_sink.h"
#include "views/changes_list.h"

#include <QMainWindow>

#include <memory>

class CCompareSession;
class CFilterEdit;
class CFLListView;
class CListModel;
class QComboBox;
class QLabel;
struct RecordPlace;

// What the Changes window asks of the main window.
class IChangesHost {
public:
    virtual ~IChangesHost() = default;
    // Selects a record in the main window and brings it forward; false when its list does not show it.
    virtual bool showRecord(const RecordPlace& place) = 0;
    // Asks for the file an export writes; an empty text cancels.
    virtual QString pickExportFile(const QString& suggested) = 0;
    virtual void showBox(const QString& text, MessageIcon icon) = 0;
};

// "Changes": what the install in use changes against another one, for a list chosen at the top,
// as a list of the window's own kind (sortable, filtered, exported as Export List... writes). A
// double click on a row selects its record in the main window.
class CChangesWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window of its own, owned by parent.
    CChangesWindow(CCompareSession& session, IChangesHost& host, QWidget* parent);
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
    IChangesHost& host_;
    CFLChangesLst changes_;
    std::unique_ptr<CListModel> model_;
    QComboBox* chooser_;
    QLabel* heading_;
    CFilterEdit* filter_;
    CFLListView* view_;
    QString installDir_;
};
