/*
 * Builds the main window and joins the document, the view, the background workers and the
 * secondary windows through signals. A load passes through three of them: loadStarted drops what
 * came from the old records, listsReady fills the lists, and loadFinished refreshes the windows
 * that are open. Menu state is not kept by the handlers; updateCommands derives it again from the
 * document and the view. Status text has layers, so a menu prompt or the trade routes tab can
 * cover the general text without losing it. Slow work goes to the job runner, whose started and
 * finished signals drive a delayed progress bar.
 */
#include "browser/main_frame.h"

#include "browser/about_dialog.h"
#include "browser/compare_session.h"
#include "browser/find_dialog.h"
#include "browser/info_thread.h"
#include "browser/job_runner.h"
#include "browser/layout_settings.h"
#include "browser/list_view.h"
#include "browser/lock_keys.h"
#include "browser/map_window.h"
#ifdef ZEDRIN_HAVE_PLOTS
#include "browser/plot_window.h"
#endif
#include "browser/route_worker.h"
#include "browser/search_worker.h"
#include "browser/source_window.h"
#include "browser/table_export.h"
#include "browser/travel_source.h"
#include "browser/zedrin_doc.h"
#include "browser/zedrin_view.h"
#include "shell/exceptions.h"
#include "views/list_diff.h"
#include "views/record_sources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

namespace {

// The order is shared with the on[] array in updateIndicators and with indicators_, so the three
// must change together.
constexpr const char* kIndicatorTexts[3] = {"CAP", "NUM", "SCRL"};
// Tab cycles through the first eleven tabs only.
constexpr int kLastCycledTab = 10;

} // namespace

// Blocks in exec() until the user closes the box. An icon other than Stop or Exclamation gives a
// box without an icon.
void showZedrinBox(QWidget* owner, const QString& text, MessageIcon icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(QStringLiteral("Zedrin"));
    box.setTextFormat(Qt::PlainText); // paths and texts from the install, never markup
    box.setText(text);
    box.setIcon(icon == MessageIcon::Stop          ? QMessageBox::Critical
                : icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                                   : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// The order matters: createMenus fills the actions that updateCommands looks up, and
// createStatusBar makes the labels that updateIndicators and showInstallFolder write to.
// layoutSettings is kept as a factory, called for a settings object each time the layout is read
// or written.
CMainFrame::CMainFrame(CZedrinDoc& doc, LayoutSettings layoutSettings)
    : doc_(doc), layoutSettings_(std::move(layoutSettings)), view_(new CZedrinView(doc.store(), doc.names(), this))
{
    // Default hooks for message boxes and the export file name. The boxRequested handler and the
    // export path look the members up when they run, so a hook replaced later takes effect there
    // without connecting anything again.
    presentBox = [this](const QString& text, MessageIcon icon) { showZedrinBox(this, text, icon); };
    exportPicker = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Export List"), suggested,
                                            QStringLiteral("CSV (*.csv);;Tab-separated (*.tsv);;JSON (*.json)"));
    };
    setWindowTitle(QStringLiteral("Zedrin"));
    setCentralWidget(view_);
    createMenus();
    createStatusBar();
    connect(view_, &CZedrinView::infocardToggled, this, &CMainFrame::updateCommands);
    connect(view_, &CZedrinView::gameFormattingChanged, this, &CMainFrame::updateCommands);
    connect(view_, &CZedrinView::pageReadyChanged, this, &CMainFrame::updateCommands);
    connect(view_, &CZedrinView::historyChanged, this, &CMainFrame::updateCommands);
    // Installed on the application, not the window, because keys go to the focused child widget
    // first. eventFilter then narrows them down to this window.
    qApp->installEventFilter(this);
    connectDocument();
    updateCommands();
    updateIndicators();
    showInstallFolder();
}

// The filter goes first, so no key event reaches a frame that is partly destroyed. The secondary
// windows are deleted by hand because QObject would otherwise delete them along with the other
// children, by which time the view they use could be gone. A window that was never opened is null,
// which delete accepts.
CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    delete changes_; // before the view it opens records in
#ifdef ZEDRIN_HAVE_PLOTS
    delete plot_;
#endif
    delete map_;
}

// Makes the connections that need the document or its workers; those that only refresh the
// commands from the view are made in the constructor. gameFormattingChanged is connected in both
// places, here to pass the infocard style on to the info thread.
void CMainFrame::connectDocument()
{
    view_->setInfocardWorker(&doc_.infoThread());
    connect(view_, &CZedrinView::gameFormattingChanged, this, [this](bool on) {
        doc_.infoThread().SetStyle(on ? InfocardStyle::Game : InfocardStyle::Specified);
    });
    // Results worked out from the old records go together with the lists: routes, travel data, the
    // map's contents and the changes tables. A new window or cache that holds such results needs
    // its own line here, or it would go on showing the former install during the load.
    connect(&doc_, &CZedrinDoc::loadStarted, this, [this] {
        showInstallFolder();
        doc_.routeWorker().invalidate();
        routesStatus_.clear();
        doc_.travel().invalidate();
        if (map_)
            map_->setData(nullptr);
        view_->clearLists();
        if (changes_)
            changes_->clear();
    });
    connect(&doc_, &CZedrinDoc::listsReady, this, &CMainFrame::fillLists);
    connect(&doc_, &CZedrinDoc::commandsChanged, this, &CMainFrame::updateCommands);
    connect(&doc_, &CZedrinDoc::loadFinished, this, &CMainFrame::afterLoad);
    connect(&doc_, &CZedrinDoc::statusText, this, &CMainFrame::setStatusText);
    connect(&doc_, &CZedrinDoc::boxRequested, this,
            [this](const QString& text, MessageIcon icon) { presentBox(text, icon); });
    connect(&doc_, &CZedrinDoc::comparisonReady, this, &CMainFrame::showChanges);
    connect(view_, &CZedrinView::listsChanged, &doc_.searchWorker(), &CSearchWorker::invalidate);
    // Request and answer both travel as signals: routesWanted starts the computation and
    // tableReady hands the result back to the view.
    connect(view_, &CZedrinView::routesWanted, &doc_.routeWorker(), &CRouteWorker::compute);
    connect(&doc_.routeWorker(), &CRouteWorker::tableReady, view_, &CZedrinView::showRoutes);
    // The routes' count belongs to their tab: another tab shows the status of the rest.
    connect(&doc_.routeWorker(), &CRouteWorker::statusChanged, this, [this](const QString& text) {
        routesStatus_ = text;
        if (view_->currentTab() == TabTradeRoutes)
            showStatus(text);
    });
    // With general text A and routes text R, the routes tab shows R and the other tabs show A.
    // While R is still empty, the routes tab shows A too. showStatus is used here because
    // setStatusText would overwrite A.
    connect(view_, &CZedrinView::tabShown, this, [this](int tab) {
        showStatus(tab == TabTradeRoutes && !routesStatus_.isEmpty() ? routesStatus_ : generalStatus_);
    });
    // If the map has not been opened yet the result is not passed on here; OnMap fetches it from
    // the travel source when it creates the window.
    connect(&doc_.travel(), &CTravelSource::ready, this, [this](std::shared_ptr<const TravelData> data) {
        if (map_)
            map_->setData(std::move(data));
    });
    connect(view_, &CZedrinView::rowSelected, this, &CMainFrame::followSelection);
    connect(view_, &CZedrinView::selectionHidden, this, [this] {
        if (map_)
            map_->clearFocus();
    });
    // The info thread belongs to the document and may still hold this callback after the view is
    // gone, hence the QPointer in place of a plain pointer or a captured this.
    connect(view_, &CZedrinView::pageConnected, this, [this] {
        QPointer<CZedrinView> view = view_;
        doc_.infoThread().SetTarget(
            [view](const std::string& html) {
                if (view)
                    view->setInfocardHtml(QString::fromStdString(html));
            },
            view_->infocardShown());
    });
}

// The result tells only whether the window itself was placed. Lists whose layout cannot be
// restored yet are tried again from fillLists.
bool CMainFrame::restoreLayout()
{
    const std::unique_ptr<QSettings> settings = layoutSettings_();
    const bool placed = restoreWindowLayout(*settings, *this);
    restoreViewLayout(*settings, *view_);
    restoreListLayouts();
    return placed;
}

// A list's flag stays set once its layout is restored, so each later call tries only the lists
// still missing. Without the flags, every reload would put the saved layout back over column
// changes made since.
void CMainFrame::restoreListLayouts()
{
    const std::unique_ptr<QSettings> settings = layoutSettings_();
    for (int i = 0; i < kListCount; ++i)
        if (!listRestored_[i])
            listRestored_[i] = restoreListLayout(*settings, *view_, static_cast<ListId>(i));
}

void CMainFrame::fillLists()
{
    view_->Load();
    restoreListLayouts(); // the ship details columns follow the data
}

// Refreshes only the visible windows. Hidden ones can wait, because OnCheckInstall, showChanges
// and OnMap ask for current data themselves when they show their window.
void CMainFrame::afterLoad()
{
    if (changes_ && changes_->isVisible())
        changes_->refresh(QString::fromStdString(doc_.installDir));
    if (map_ && map_->isVisible())
        doc_.travel().request();
    if (check_ && check_->isVisible())
        check_->refresh(QString::fromStdString(doc_.installDir));
    // The web engine starts once the lists are shown, so a start from the cache never waits for it.
    if (startInfocardPane)
        QTimer::singleShot(0, view_, &CZedrinView::startInfocardPane);
}

// Runs the dialog and leaves the decision to applyLocation, which reads the chosen folder from the
// dialog while it still exists on this stack.
void CMainFrame::OnLocation()
{
    CLocationDlg dialog(this, QString::fromStdString(doc_.installDir), folderPicker);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    applyLocation(accepted, dialog);
}

// Accepting the dialog with the folder unchanged does nothing, so it does not cost a reload.
void CMainFrame::applyLocation(bool accepted, const CLocationDlg& dialog)
{
    if (accepted && dialog.folderChanged())
        doc_.changeFolder(dialog.folder().toStdString());
}

// Nothing is cleared here; the loadStarted handler does that for every load, whichever command
// began it.
void CMainFrame::OnReload() { doc_.StartLoad(true); }

// Starts the picker at the folder compared last or, before any comparison, at the install's own
// folder. An empty optional means the user cancelled.
void CMainFrame::OnCompare()
{
    if (doc_.comparing() || doc_.loading())
        return;
    const std::string& last = doc_.compareSession().folder();
    const QString initial = QString::fromStdString(last.empty() ? doc_.installDir : last);
    if (const std::optional<QString> folder = folderPicker(this, initial))
        startCompare(folder->toStdString());
}

// Checks the state again although OnCompare has done so: a load or a comparison can begin while
// the folder picker is open. The old results are hidden until comparisonReady brings the window
// back through showChanges.
void CMainFrame::startCompare(const std::string& folder)
{
    if (doc_.comparing() || doc_.loading())
        return;
    if (changes_)
        changes_->hide();
    doc_.startCompare(folder);
}

// Created on first use and kept for later calls, but refreshed every time, since the install
// folder may have changed in between. The frame passed as *this is what the window uses to reach
// the main window.
CCheckWindow* CMainFrame::OnCheckInstall()
{
    if (!check_)
        check_ = new CCheckWindow(doc_.jobs(), *this, this);
    check_->refresh(QString::fromStdString(doc_.installDir));
    check_->show();
    check_->raise();
    check_->activateWindow();
    return check_;
}

// Runs when a comparison is ready, which can be long after the command was given. The window is
// shown and raised, with no call to activate it.
void CMainFrame::showChanges()
{
    if (!changes_)
        changes_ = new CChangesWindow(doc_.compareSession(), *this, this);
    changes_->refresh(QString::fromStdString(doc_.installDir));
    changes_->show();
    changes_->raise();
}

// Brings the main window forward only when the view could open the record; otherwise the caller
// gets false and the windows stay as they are.
bool CMainFrame::showRecord(const RecordPlace& place)
{
    if (!view_->openRecord(place.master, place.record, place.lower))
        return false;
    raise();
    activateWindow();
    return true;
}

// During a load only the shared flag is flipped, as the lists are about to be filled anyway;
// otherwise the view makes the change. updateCommands then sets the check mark from the flag
// itself, not from the click.
void CMainFrame::OnShowBlank()
{
    if (doc_.loading())
        CFLListCtrl::setShowBlank(!CFLListCtrl::showBlank());
    else
        view_->OnShowBlank();
    // The changes tables leave out blank rows as the lists do.
    if (changes_ && changes_->isVisible() && !doc_.loading())
        changes_->refresh(QString::fromStdString(doc_.installDir));
    updateCommands();
}

// The columns are part of how the lists are filled, so the lists are emptied and filled again.
// During a load only the setting is stored, and the fill that follows listsReady picks it up.
void CMainFrame::OnExtraColumns(bool on)
{
    view_->setExtraColumns(on);
    if (!doc_.loading()) {
        view_->emptyLists(); // the same records: Back and Forward still lead to them
        fillLists();
    }
    updateCommands();
}

#ifdef ZEDRIN_HAVE_PLOTS
// Keeps one plot at a time, made for the list that has the focus at this moment. Moving the focus
// later does not change the plot; calling the command again replaces it.
CPlotWindow* CMainFrame::OnPlotColumns()
{
    const ListId id = view_->focusedList();
    delete plot_;
    plot_ = new CPlotWindow(view_->listView(id), QString::fromLatin1(listName(id)), this);
    plot_->presentBox = presentBox;
    plot_->show();
    plot_->raise();
    return plot_;
}
#endif

// The window is created once and reused. During a load no travel data is requested here; afterLoad
// does that when it finds the map visible.
CMapWindow* CMainFrame::OnMap()
{
    if (!map_) {
        map_ = new CMapWindow(doc_.store(), doc_.names(), this);
        restoreWindowPlace(*layoutSettings_(), *map_);
        // The base comes from the map as a record pointer and is looked up in the Bases list. The
        // main window comes forward only if that worked.
        connect(map_, &CMapWindow::baseActivated, this, [this](const BaseRec* base) {
            if (view_->openRecord(ListId::Bases, base)) {
                raise();
                activateWindow();
            }
        });
        map_->setData(doc_.travel().data());
    }
    // Must come before followSelection, which ignores a map that is not visible; otherwise the
    // current selection would not be marked on opening.
    map_->show();
    map_->raise();
    if (!doc_.loading()) {
        doc_.travel().request();
        const ListId id = view_->focusedList();
        followSelection(id, view_->listView(id).selectedRow());
    }
    return map_;
}

// A row for which mapFocusOf finds no place leaves the map's focus as it was. Only selectionHidden
// clears it.
void CMainFrame::followSelection(ListId id, int row)
{
    if (!map_ || !map_->isVisible())
        return;
    if (const std::optional<MapFocus> focus = mapFocusOf(view_->lists(), id, row))
        map_->showFocus(*focus);
}

void CMainFrame::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

// Enters the action in actions_, where updateCommands finds it by its command. The prompt set as
// status tip comes back as a StatusTip event and is shown by event().
QAction* CMainFrame::addCommand(QMenu* menu, Command command, const QString& text, const QString& prompt)
{
    QAction* action = menu->addAction(text);
    action->setStatusTip(prompt);
    actions_[command] = action;
    return action;
}

// The checkable commands that updateCommands sets are connected to triggered, which Qt emits for a
// user's choice but not for setChecked. With toggled, refreshing a check mark would run the
// command again.
void CMainFrame::createMenus()
{
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    connect(addCommand(settings, Command::Location, QStringLiteral("Freelancer &Location..."),
                       QStringLiteral("Set Freelancer instalation directory to access ini files")),
            &QAction::triggered, this, &CMainFrame::OnLocation);
    connect(addCommand(settings, Command::Reload, QStringLiteral("&Reload Ini Files"),
                       QStringLiteral("Discard loaded information and reload ini files")),
            &QAction::triggered, this, &CMainFrame::OnReload);
    connect(addCommand(settings, Command::Compare, QStringLiteral("&Compare With Install..."),
                       QStringLiteral("Show what this install changes against another one")),
            &QAction::triggered, this, &CMainFrame::OnCompare);
    connect(addCommand(settings, Command::CheckInstall, QStringLiteral("C&heck Install..."),
                       QStringLiteral("List every reference between the install's files that names nothing")),
            &QAction::triggered, this, &CMainFrame::OnCheckInstall);
    QAction* blank = addCommand(settings, Command::ShowBlank, QStringLiteral("&Show blank items"),
                                QStringLiteral("There are miscellaneous items that don't even have a display "
                                               "name, this option shows them too."));
    blank->setCheckable(true);
    connect(blank, &QAction::triggered, this, &CMainFrame::OnShowBlank);
    settings->addSeparator();
    connect(addCommand(settings, Command::Exit, QStringLiteral("E&xit"), QStringLiteral("Quit the application")),
            &QAction::triggered, this, &QWidget::close);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* bar = addCommand(viewMenu, Command::StatusBar, QStringLiteral("&Status Bar"),
                              QStringLiteral("Show or hide the status bar"));
    bar->setCheckable(true);
    bar->setChecked(true);
    // toggled is right here, since the check mark is the only state: any change to it, by the user
    // or by code, must move the bar.
    connect(bar, &QAction::toggled, this, [this](bool shown) { statusBar()->setVisible(shown); });
    QAction* infocard = addCommand(viewMenu, Command::Infocard, QStringLiteral("&Infocard"),
                                   QStringLiteral("Toggle infocard on/off"));
    infocard->setCheckable(true);
    connect(infocard, &QAction::triggered, view_, &CZedrinView::OnInfocard);
    QAction* extra = addCommand(viewMenu, Command::ExtraColumns, QStringLiteral("&Extra Columns"),
                                QStringLiteral("Show the computed balance columns after the lists' own"));
    extra->setCheckable(true);
    connect(extra, &QAction::triggered, this, &CMainFrame::OnExtraColumns);
    QAction* game = addCommand(viewMenu, Command::GameFormatting, QStringLiteral("&Game Formatting"),
                               QStringLiteral("Show the infocards with the game's own bold, italic, colours and justification"));
    game->setCheckable(true);
    connect(game, &QAction::triggered, view_, &CZedrinView::setGameFormatting);
    viewMenu->addSeparator();
    QAction* map = addCommand(viewMenu, Command::Map, QStringLiteral("&Map"),
                              QStringLiteral("Show the universe and its systems, following the selection"));
    map->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(map, &QAction::triggered, this, &CMainFrame::OnMap);

    QMenu* list = menuBar()->addMenu(QStringLiteral("&List"));
    QAction* filter = addCommand(list, Command::Filter, QStringLiteral("&Filter"),
                                 QStringLiteral("Show only the rows that hold a text"));
    filter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(filter, &QAction::triggered, view_, &CZedrinView::focusFilter);
    QAction* copyRow = addCommand(list, Command::CopyRow, QStringLiteral("&Copy Row with Titles"),
                                  QStringLiteral("Copy the selected row and the column titles, for a spreadsheet"));
    copyRow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Asks for the focused list when the command runs, not when the menu is built, so the copy
    // follows the user from list to list.
    connect(copyRow, &QAction::triggered, this, [this] { view_->listView(view_->focusedList()).copyRowWithTitles(); });
    connect(addCommand(list, Command::ExportList, QStringLiteral("&Export List..."),
                       QStringLiteral("Write the list as shown to a CSV, TSV or JSON file")),
            &QAction::triggered, this, &CMainFrame::OnExportList);
#ifdef ZEDRIN_HAVE_PLOTS
    connect(addCommand(list, Command::PlotColumns, QStringLiteral("&Plot Columns..."),
                       QStringLiteral("Plot two numeric columns of the list against each other")),
            &QAction::triggered, this, &CMainFrame::OnPlotColumns);
#else
    // A Qt without Charts (the one built for Windows here): the command stays, off, and says why.
    addCommand(list, Command::PlotColumns, QStringLiteral("&Plot Columns..."),
               QStringLiteral("Plots need Qt Charts, which this build of Zedrin lacks"))
        ->setEnabled(false);
#endif
    QAction* source = addCommand(list, Command::ShowSource, QStringLiteral("Show &Source"),
                                 QStringLiteral("Show the sections of the INI files that define the selected record"));
    source->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(source, &QAction::triggered, this, &CMainFrame::OnShowSource);
    list->addSeparator();
    // Text after the tab is only displayed in the shortcut column. Enter is not registered as a
    // shortcut, so it still reaches the widget that has the focus.
    connect(addCommand(list, Command::OpenLinked, QStringLiteral("&Open Linked Record\tEnter"),
                       QStringLiteral("Open the record that the selected row of the lower list names")),
            &QAction::triggered, this, [this] {
                const ListId focused = view_->focusedList();
                view_->openLinked(focused, view_->listView(focused).selectedRow());
            });
    QAction* back = addCommand(list, Command::Back, QStringLiteral("&Back"), QStringLiteral("Go back to the place before"));
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    connect(back, &QAction::triggered, view_, &CZedrinView::goBack);
    QAction* forward = addCommand(list, Command::Forward, QStringLiteral("Fo&rward"),
                                  QStringLiteral("Go forward to the place left by Back"));
    forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    connect(forward, &QAction::triggered, view_, &CZedrinView::goForward);
    list->addSeparator();
    QAction* find = addCommand(list, Command::FindEverything, QStringLiteral("F&ind Everything..."),
                               QStringLiteral("Find a text in the names, nicknames and infocards of every record"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    connect(find, &QAction::triggered, this, &CMainFrame::OnFindEverything);

    // The buttons are the same QAction objects as the menu items, so enabling Back or Forward in
    // updateCommands covers both. The object name is what QMainWindow uses to recognise a toolbar
    // in a saved window state.
    QToolBar* navigation = addToolBar(QStringLiteral("Navigation"));
    navigation->setObjectName(QStringLiteral("navigation"));
    navigation->addAction(back);
    navigation->addAction(forward);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(addCommand(help, Command::About, QStringLiteral("&About Zedrin..."),
                       QStringLiteral("Display program information, version number and copyright")),
            &QAction::triggered, this, &CMainFrame::OnAbout);
}

// The message takes the stretch on the left; the progress bar, folder and key indicators are
// permanent widgets on the right, in the order they are added.
void CMainFrame::createStatusBar()
{
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    // Lets the label shrink below its text. Otherwise a long message would set a minimum width for
    // the whole window.
    message_->setMinimumWidth(1);
    statusBar()->addWidget(message_, 1);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0); // how far a job is, none of them can tell
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(120);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
    // Holds the progress bar back for 300 ms, so quick jobs do not make it flicker. When the time
    // is up, updateProgress decides whether anything is still running.
    progressDelay_ = new QTimer(this);
    progressDelay_->setSingleShot(true);
    progressDelay_->setInterval(300);
    connect(progressDelay_, &QTimer::timeout, this, &CMainFrame::updateProgress);
    // Starting the timer again restarts the wait: with jobs starting at 0 and 200 ms, the bar
    // appears at 500 ms. Once it is visible, a further job does not start the timer.
    connect(&doc_.jobs(), &CJobRunner::started, this, [this](JobKind kind) {
        if (kind != JobKind::Infocard && !progress_->isVisible())
            progressDelay_->start();
    });
    connect(&doc_.jobs(), &CJobRunner::finished, this, &CMainFrame::updateProgress);
    progressDelay_->start(); // the first load may have begun before this window
    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("installFolder"));
    folder_->setTextFormat(Qt::PlainText);
    folder_->setFrameShape(QFrame::Panel);
    folder_->setFrameShadow(QFrame::Sunken);
    statusBar()->addPermanentWidget(folder_);
    for (int i = 0; i < 3; ++i) {
        indicators_[i] = new QLabel(this);
        indicators_[i]->setAlignment(Qt::AlignCenter);
        indicators_[i]->setFrameShape(QFrame::Panel);
        indicators_[i]->setFrameShadow(QFrame::Sunken);
        // Reserves room for the text even while the key is off and the label empty, so the panels
        // do not jump when a lock key changes.
        indicators_[i]->setMinimumWidth(indicators_[i]->fontMetrics().horizontalAdvance(kIndicatorTexts[i]) + 12);
        statusBar()->addPermanentWidget(indicators_[i]);
    }
}

// Sets the commands from current state and remembers nothing, so it can be called at any time
// after createMenus. Call it after any change to loading, comparing, history or the view's
// switches that has no signal leading here.
void CMainFrame::updateCommands()
{
    const bool idle = !doc_.loading();
    action(Command::Location)->setEnabled(idle);
    action(Command::Reload)->setEnabled(idle);
    action(Command::Compare)->setEnabled(idle && !doc_.comparing());
    action(Command::CheckInstall)->setEnabled(idle);
    // Matches closeEvent, which refuses to close the window during a load.
    action(Command::Exit)->setEnabled(idle);
    action(Command::ShowBlank)->setChecked(CFLListCtrl::showBlank());
    action(Command::Infocard)->setEnabled(view_->pageReady());
    action(Command::Infocard)->setChecked(view_->infocardShown());
    action(Command::ExtraColumns)->setChecked(view_->extraColumns());
    action(Command::GameFormatting)->setChecked(view_->gameFormatting());
    action(Command::Back)->setEnabled(view_->canGoBack());
    action(Command::Forward)->setEnabled(view_->canGoForward());
}

// The dialog is created once and reused, so its last search text is still there when it opens
// again; selecting that text lets the user type over it.
CFindDialog* CMainFrame::OnFindEverything()
{
    if (!findDialog_)
        findDialog_ = new CFindDialog(doc_.searchWorker(), *view_, this);
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    findDialog_->textField()->setFocus(Qt::ShortcutFocusReason);
    findDialog_->textField()->selectAll();
    return findDialog_;
}

// Shows the window at once and fills it when the job is done. Returns null, with a hint in the
// status bar, if no record with a key and a nickname is selected.
CSourceWindow* CMainFrame::OnShowSource()
{
    const auto selected = view_->selectedRecord();
    // The order of the tests matters: without a selection there is no record to ask, and the
    // nickname is fetched only for a record that has a key.
    const char* nickname = selected && recordKey(selected->second) ? nicknameOf(selected->second) : nullptr;
    if (!nickname) {
        setStatusText(QStringLiteral("Select a record to see the INI sections that define it."));
        return nullptr;
    }
    if (!source_)
        source_ = new CSourceWindow(this);
    const QString name = QString::fromUtf8(nickname);
    source_->expect(name);
    source_->show();
    source_->raise();
    source_->activateWindow();
    // The files are read afresh, off this thread: a mod's many files never hold up the window.
    QPointer<CSourceWindow> window = source_;
    // The folder, list and nickname are copied into the job, because a reload could replace the
    // originals while it runs. The window is held by QPointer, since it may be gone when the
    // sections arrive.
    doc_.jobs().submit<std::vector<SourceSection>>(
        JobKind::Source,
        [install = doc_.installDir, master = selected->first, key = std::string(nickname)](const CJobRunner::Token&) {
            return recordSources(install, master, key);
        },
        [window, name](std::vector<SourceSection> sections) {
            if (window)
                window->showSections(name, std::move(sections));
        });
    return source_;
}

// Shows a whole file instead of one record's sections. The path with native separators serves as
// the name given to expect and again to showSections, while goToLine gets the path as it was
// passed in.
void CMainFrame::showSourceAt(const QString& path, int line)
{
    if (!source_)
        source_ = new CSourceWindow(this);
    const QString name = QDir::toNativeSeparators(path);
    source_->expect(name);
    source_->show();
    source_->raise();
    source_->activateWindow();
    QPointer<CSourceWindow> window = source_;
    doc_.jobs().submit<std::vector<SourceSection>>(
        JobKind::Source, [file = path.toStdString()](const CJobRunner::Token&) { return wholeFile(file, nullptr); },
        [window, name, path, line](std::vector<SourceSection> sections) {
            if (!window)
                return;
            window->showSections(name, std::move(sections));
            // Has to follow showSections, as the line can only be found once the text is in the
            // window.
            window->goToLine(path, line);
        });
}

// Suggests the focused list's name with .csv added. An empty path means the user cancelled, and
// nothing is written.
void CMainFrame::OnExportList()
{
    const QString path = exportPicker(QString::fromLatin1(listName(view_->focusedList())) + QStringLiteral(".csv"));
    if (!path.isEmpty())
        exportList(path);
}

// Takes the table as the list shows it, and passes presentBox along so that messages from the
// export use the same box as the rest of the window.
bool CMainFrame::exportList(const QString& path)
{
    const ListId id = view_->focusedList();
    return exportTable(path, listName(id), view_->listView(id).shownTable(), presentBox);
}

QString CMainFrame::statusText() const { return message_->text(); }

QString CMainFrame::installFolderText() const { return folder_->text(); }

// isHidden looks at the bar's own state. isVisible would also say no whenever the main window
// itself is not on screen.
bool CMainFrame::progressShown() const { return !progress_->isHidden(); }

QString CMainFrame::progressText() const { return progress_->toolTip(); }

namespace {

// What a job does, as the progress bar's tooltip says it; nothing for the quick ones.
const char* jobText(JobKind kind)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind
    // without a text. A new kind must also join the list in updateProgress to be shown there.
    switch (kind) {
    case JobKind::Load: return "Loading the install";
    case JobKind::Search: return "Searching (the first search reads every infocard)";
    case JobKind::CompareLoad: return "Loading the install to compare with";
    case JobKind::CompareTable: return "Comparing the installs";
    case JobKind::Travel: return "Reading the systems and jump connections";
    case JobKind::Routes: return "Working out the trade routes";
    case JobKind::Source: return "Reading the INI files";
    case JobKind::Check: return "Checking the install";
    case JobKind::Infocard: return nullptr;
    }
    return nullptr;
}

} // namespace

// Called when the delay runs out and whenever a job finishes. With a single job, one that ends
// after 200 ms stops the timer before the bar appears; one of 500 ms shows it from 300 ms until it
// ends. Infocard jobs are left out, so they never keep the bar up.
void CMainFrame::updateProgress()
{
    QStringList running;
    for (const JobKind kind : {JobKind::Load, JobKind::Search, JobKind::CompareLoad, JobKind::CompareTable,
                               JobKind::Travel, JobKind::Routes, JobKind::Source, JobKind::Check})
        if (doc_.jobs().busy(kind))
            running.push_back(QString::fromLatin1(jobText(kind)));
    if (running.isEmpty()) {
        progressDelay_->stop();
        progress_->hide();
        return;
    }
    progress_->setToolTip(running.join(QStringLiteral("; ")));
    // An active timer means the delay is not over yet. A job finishing in that time updates the
    // tooltip but must not bring the bar up early.
    if (!progressDelay_->isActive())
        progress_->show();
}

void CMainFrame::showInstallFolder()
{
    const QString folder = QDir::toNativeSeparators(QString::fromStdString(doc_.installDir));
    folder_->setText(folder);
    folder_->setToolTip(folder);
}

QStringList CMainFrame::indicatorTexts() const
{
    QStringList texts;
    for (QLabel* label : indicators_)
        texts.push_back(label->text());
    return texts;
}

// If the lock keys cannot be read, all three indicators stay blank. This runs at construction and
// on key events in this window, so a lock changed while another program has the focus shows up at
// the next key here.
void CMainFrame::updateIndicators()
{
    const std::optional<LockKeys> keys = readLockKeys();
    const bool on[3] = {keys && keys->caps, keys && keys->num, keys && keys->scroll};
    for (int i = 0; i < 3; ++i)
        indicators_[i]->setText(on[i] ? QString::fromLatin1(kIndicatorTexts[i]) : QString());
}

// Keeps the text as the general status, which the tabShown handler brings back later, and shows it
// at once, even over the routes text.
void CMainFrame::setStatusText(const QString& text)
{
    generalStatus_ = text;
    showStatus(text);
}

// Changes what is shown without touching generalStatus_. status_ remembers it so that event() can
// restore it after a menu prompt.
void CMainFrame::showStatus(const QString& text)
{
    status_ = text;
    message_->setText(text);
}

// Refuses to close during a load, which also covers ways of closing other than the disabled Exit
// command. The layout is saved only once closing goes ahead, while the view and the map still
// exist.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (doc_.loading()) {
        event->ignore(); // the program cannot end during a load
        return;
    }
    ::saveLayout(*layoutSettings_(), *this, *view_);
    // Without a map in this session there is nothing to save, and the place stored earlier is
    // kept.
    if (map_)
        saveWindowPlace(*layoutSettings_(), *map_);
    QMainWindow::closeEvent(event);
}

// Handles status tips itself and returns true. QMainWindow would show them as a temporary status
// bar message, which hides the label that holds the status.
bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // A highlighted menu item shows its prompt; leaving the menu brings the last status back.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        message_->setText(tip.isEmpty() ? status_ : tip);
        return true;
    }
    return QMainWindow::event(event);
}

// Wraps at both ends: forward from 10 goes to 0, backward from 0 goes to 10. The <= and >= tests
// also cover a current tab of -1, which Qt uses for none, and tabs past the cycle when going
// forward.
void CMainFrame::cycleTab(bool backwards)
{
    const int tab = view_->currentTab();
    int next;
    if (backwards)
        next = tab <= 0 ? kLastCycledTab : tab - 1;
    else
        next = tab >= kLastCycledTab ? 0 : tab + 1;
    view_->selectTab(next);
}

// Returns 1 for the next tab, -1 for the previous one and 0 for a key that is not a tab step. The
// modifiers must match exactly, so Ctrl+Alt+Tab gives 0.
int CMainFrame::tabStep(const QKeyEvent& key)
{
    // The keypad flag is dropped so that Page Up and Page Down on the numeric keypad count as
    // well.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if ((key.key() == Qt::Key_Tab && ctrl) || (key.key() == Qt::Key_PageDown && ctrl))
        return 1;
    if (((key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab) && ctrlShift) || (key.key() == Qt::Key_PageUp && ctrl))
        return -1;
    return 0;
}

void CMainFrame::stepTab(int step)
{
    // Unlike Tab, these reach every tab, and the new tab's upper list takes the keys.
    const int count = view_->tabBar()->count();
    // Adding count keeps the left side of % from going negative: with 12 tabs, stepping back from
    // tab 0 gives (0 - 1 + 12) % 12 = 11. There must be at least one tab.
    view_->selectTab((view_->currentTab() + step + count) % count);
    view_->focusUpperList();
}

// Sees the key events of the whole application and returns false for those that are not for this
// window, which lets them go on untouched. Plain Tab is acted on and still passed on, while the
// tab steps and F6 are consumed.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    // A key the focused widget leaves alone passes its parents too: act at its first receiver.
    const QWidget* focus = QApplication::focusWidget();
    // If nothing in this window has the focus, the frame itself counts as the first receiver.
    // Without this test one key press could switch tabs once for each parent it passes.
    if (widget != (focus && focus->window() == this ? focus : this))
        return false;
    // Qt does not support exceptions that leave an event handler, so they are caught and reported
    // here.
    try {
        updateIndicators();
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab usually arrives from Qt as Backtab, so both key codes count as Tab, and
        // Backtab counts as shifted whatever its modifiers say.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool shift = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
        // Leaves Shift out because it only picks the direction. Any other modifier keeps the key
        // out of the cycle, which is how Ctrl+Tab gets to tabStep instead.
        const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (type == QEvent::KeyPress && tab && others == Qt::NoModifier) {
            cycleTab(shift);
            // The key goes on as before; then the new tab's upper list has the focus, never the pane.
            QTimer::singleShot(0, view_, &CZedrinView::focusUpperList);
        }
        // Acts on the press only but consumes the release too, so one stroke moves one tab and the
        // focused widget does not receive a release without its press.
        if (const int step = tabStep(*key); step != 0) {
            if (type == QEvent::KeyPress)
                stepTab(step);
            return true;
        }
        if (key->key() == Qt::Key_F6 && others == Qt::NoModifier) {
            if (type == QEvent::KeyPress)
                view_->focusNextArea(shift);
            return true;
        }
    } catch (...) {
        char context[160];
        // snprintf cuts the text to the buffer if it is too long. The message field holds Qt's
        // event type, so a key press reads 0x0006; the wParam field holds Qt's key code and the
        // last one is a fixed zero.
        std::snprintf(context, sizeof context, "CMainFrame::PreTranslateMessage, message 0x%.4X wParam 0x%.4X lParam 0x%.4X\n",
                      static_cast<unsigned>(type), static_cast<unsigned>(static_cast<QKeyEvent*>(event)->key()), 0u);
        ReportException(std::current_exception(), context);
        return true;
    }
    return false; // the key still reaches the focused widget
}
