#pragma once
#include "browser/changes_window.h"
#include "browser/check_window.h"
#include "browser/location_dialog.h"
#include "shell/message_sink.h"
#include "views/list_catalog.h"

#include <QMainWindow>
#include <QSettings>

#include <array>
#include <functional>
#include <map>
#include <memory>

class CFindDialog;
class CMapWindow;
class CPlotWindow;
class CSourceWindow;
class CZedrinDoc;
class CZedrinView;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QTimer;

// The commands of the menus.
enum class Command {
    Location,
    Reload,
    Compare,
    ShowBlank,
    Exit,
    StatusBar,
    Infocard,
    About,
    Filter,
    FindEverything,
    CopyRow,
    ExportList,
    OpenLinked,
    Back,
    Forward,
    ExtraColumns,
    PlotColumns,
    Map,
    ShowSource,
    GameFormatting,
    CheckInstall,
};

// The browser's window: the menus and their commands, the status bar with its message pane and
// lock indicators, the view and the Changes window. It observes the document, whose signals
// bring what other threads do over to this window's thread.
class CMainFrame : public QMainWindow, private IChangesHost, private ICheckHost {
    Q_OBJECT
public:
    // Where the window's layout is kept.
    using LayoutSettings = std::function<std::unique_ptr<QSettings>()>;

    CMainFrame(CZedrinDoc& doc, LayoutSettings layoutSettings);
    ~CMainFrame() override;

    // Applies the stored layout; false when no window geometry was stored.
    bool restoreLayout();

    CZedrinView* view() const { return view_; }
    QAction* action(Command command) const { return actions_.at(command); }
    // The text of the status bar's message pane.
    QString statusText() const;
    // Whether the status bar shows its progress bar, and what it says runs.
    bool progressShown() const;
    QString progressText() const;
    // The status bar's field with the folder of the install in use.
    QString installFolderText() const;
    // The texts of the lock indicator panes ("CAP", "NUM", "SCRL" while on, else empty).
    QStringList indicatorTexts() const;

    void setStatusText(const QString& text);
    // Shows a box; tests and runs without a user replace it.
    std::function<void(const QString& text, MessageIcon icon)> presentBox;
    // Picks the folders of Location and Compare With Install.
    FolderPicker folderPicker = BrowseForFolder;
    // Whether the infocard pane's web view starts after the first load (runs without a user and
    // most tests leave it out).
    bool startInfocardPane = true;

    // The enable and check state of the commands, after a change of loading or of the view.
    void updateCommands();

    void OnLocation();
    // What the Location dialog's end does: a changed folder accepted with OK is stored and loaded.
    void applyLocation(bool accepted, const CLocationDlg& dialog);
    void OnReload();
    // "Compare With Install...": picks a folder and compares the install in use against it.
    void OnCompare();
    // Hides the Changes window and loads folder to compare with.
    void startCompare(const std::string& folder);
    // "Check Install...": the Check Install window, shown, checking the install in use.
    CCheckWindow* OnCheckInstall();
    // The Check Install window; null before it is first shown.
    CCheckWindow* checkWindow() const { return check_; }
    // Show blank items: while a load runs only the setting changes; the load's fill follows it.
    void OnShowBlank();
    void OnAbout();
    // "Extra Columns": the computed columns on or off; while a load runs the load's fill follows.
    void OnExtraColumns(bool on);
#ifdef ZEDRIN_HAVE_PLOTS
    // "Plot Columns...": the plot window of the focused list, shown.
    CPlotWindow* OnPlotColumns();
#endif
    // "Map": the map window, shown; it follows the selection from then on.
    CMapWindow* OnMap();
    // The map window; null before it is first shown.
    CMapWindow* mapWindow() const { return map_; }
    // The Changes window; null before the first comparison.
    CChangesWindow* changesWindow() const { return changes_; }

    // "Show Source": the window with the INI sections that define the selected record (of the
    // focused lower list's row, else of the upper list), read off this thread; null (and a status
    // text) without a selection.
    CSourceWindow* OnShowSource();
    CSourceWindow* sourceWindow() const { return source_; }
    // Show Source for a whole file (as found on disk) at a line, read off this thread.
    void showSourceAt(const QString& path, int line) override;

    // "Find Everything": the search window, shown and given the focus.
    CFindDialog* OnFindEverything();
    // "Export List...": asks for a file and writes the focused list to it.
    void OnExportList();
    // Writes the focused list as shown (its order, its filter) to path, in the format its
    // extension names; false after telling the user why not.
    bool exportList(const QString& path);
    // Asks for the file an export writes; an empty text cancels.
    std::function<QString(const QString& suggested)> exportPicker;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showRecord(const RecordPlace& place) override;
    QString pickExportFile(const QString& suggested) override { return exportPicker(suggested); }
    void showBox(const QString& text, MessageIcon icon) override { presentBox(text, icon); }

    void connectDocument();
    // The lists fill once a load is over, and take the layout stored for them.
    void fillLists();
    void afterLoad();
    void showStatus(const QString& text);
    // The map shows what a row selected in the view names, while it is shown.
    void followSelection(ListId id, int row);
    void showChanges();
    // Applies the stored layout of each list not yet restored whose columns match.
    void restoreListLayouts();
    void createMenus();
    void createStatusBar();
    void updateIndicators();
    // The status bar's progress bar: shown while long work runs (all but infocards, which are
    // quick), once it has run for a moment, so that short jobs do not flicker.
    void updateProgress();
    void showInstallFolder();
    QAction* addCommand(QMenu* menu, Command command, const QString& text, const QString& prompt);
    // Tab and Shift+Tab in this window cycle the first eleven tabs; the key still goes on.
    void cycleTab(bool backwards);
    // Ctrl+Tab and Ctrl+PgDn give 1, Ctrl+Shift+Tab and Ctrl+PgUp -1, other keys 0.
    static int tabStep(const QKeyEvent& key);
    void stepTab(int step);

    CZedrinDoc& doc_;
    LayoutSettings layoutSettings_;
    CZedrinView* view_;
    CChangesWindow* changes_ = nullptr; // a child window
    CCheckWindow* check_ = nullptr;     // a child window
    std::array<bool, kListCount> listRestored_{};
    std::map<Command, QAction*> actions_;
    QLabel* message_ = nullptr;
    QLabel* folder_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* progressDelay_ = nullptr;
    QLabel* indicators_[3] = {};
    QString status_;        // shown
    QString generalStatus_; // the last of all but the routes
    QString routesStatus_;  // the last of the routes, shown on their tab
    CFindDialog* findDialog_ = nullptr;
    CSourceWindow* source_ = nullptr;
    CPlotWindow* plot_ = nullptr; // of the list it was last opened for
    CMapWindow* map_ = nullptr;   // a child window
};

// Shows a message box captioned "Zedrin".
void showZedrinBox(QWidget* owner, const QString& text, MessageIcon icon);
