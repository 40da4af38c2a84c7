#pragma once
#include "shell/message_sink.h"

#include <QMainWindow>

#include <functional>
#include <map>

class CGameData;
class CZedrinApp;
class CFindDialog;
class CZedrinView;
class INameSource;
class QLabel;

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
};

// The browser's window: the menus, the status bar with its message pane and lock indicators, and
// the view. Other threads reach it only through the application's message sink, which carries
// their calls over to this window's thread.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CZedrinApp& app, CGameData& store, INameSource& names);
    ~CMainFrame() override;

    CZedrinView* view() const { return view_; }
    QAction* action(Command command) const { return actions_.at(command); }
    // The text of the status bar's message pane.
    QString statusText() const;
    // The texts of the lock indicator panes ("CAP", "NUM", "SCRL" while on, else empty).
    QStringList indicatorTexts() const;

    void setStatusText(const QString& text);
    // Shows a box; tests and runs without a user replace it.
    std::function<void(const QString& text, MessageIcon icon)> presentBox;

    // The enable and check state of the commands, after a change of loading or of the view.
    void updateCommands();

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
    void createMenus();
    void createStatusBar();
    void updateIndicators();
    QAction* addCommand(QMenu* menu, Command command, const QString& text, const QString& prompt);
    // Tab and Shift+Tab in this window cycle the first eleven tabs; the key still goes on.
    void cycleTab(bool backwards);

    CZedrinApp& app_;
    CZedrinView* view_;
    std::map<Command, QAction*> actions_;
    QLabel* message_ = nullptr;
    QLabel* indicators_[3] = {};
    QString status_;
    CFindDialog* findDialog_ = nullptr;
};

// Shows a message box captioned "Zedrin".
void showZedrinBox(QWidget* owner, const QString& text, MessageIcon icon);
