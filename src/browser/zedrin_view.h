#pragma once
#include "browser/infocard_pane.h"
#include "browser/route_bar.h"
#include "views/route_list.h"
#include "views/view_lists.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CFilterEdit;
class CFLListView;
class CListModel;
class CSplitHandle;
class CTabControl;
class IInfocardWorker;
class QTabBar;

// The browser's one view: the tabs over the lists, each tab showing an upper (master) list
// and a lower (dependent) list, and the infocard pane at the right edge. A selection in a list
// refills the lower list and asks the infocard worker for the selected record's cards.
class CZedrinView : public QWidget {
    Q_OBJECT
public:
    // The borders' places at first: the lists take 80 % of the width, the upper list half of them.
    static constexpr double kPaneSplit = 0.8;
    static constexpr double kListSplit = 0.5;

    CZedrinView(CGameData& store, INameSource& names, QWidget* parent = nullptr);
    ~CZedrinView() override;

    // The worker that receives infocard requests (null: requests go nowhere).
    void setInfocardWorker(IInfocardWorker* worker) { worker_ = worker; }

    // Fills the master lists from the store; true when every list filled without error.
    bool Load();
    // Empties every list and the infocard pane, and forgets Back and Forward.
    void clearLists();
    // The same, keeping Back and Forward: for a fill from the same store (other columns).
    void emptyLists();
    void setInfocardHtml(const QString& html);
    // The widget the infocard pane lives in, placed by layoutControls.
    QWidget* infocardArea() const { return infocardArea_; }
    // Starts the web view of the infocard pane; the window shows its lists first.
    void startInfocardPane();
    IInfocardPane* infocardPane() const { return pane_; }
    // Makes the pane (the program loads it from its module; error says why when it gives none).
    std::function<IInfocardPane*(QWidget* parent, QString& error)> createInfocardPane = loadInfocardPane;

    // Toggles of the Settings and View menus.
    void OnShowBlank();
    // The computed columns of the lists that have them; they appear at the next fill (Load).
    void setExtraColumns(bool on);
    bool extraColumns() const { return extraColumns_; }
    void OnInfocard();
    bool infocardShown() const { return infocardShown_; }
    // View > Game Formatting: the cards in the game's own formatting; the shown card follows.
    void setGameFormatting(bool on);
    bool gameFormatting() const { return gameFormatting_; }
    bool pageReady() const { return pageReady_; }
    // Set once the infocard page is in place; from then on the Infocard command is enabled.
    void setPageReady();

    int currentTab() const { return currentTab_; }
    void selectTab(int index);
    QTabBar* tabBar() const;
    QWidget* tabControl() const;
    // A list's widget and its filter field, made the first time a list's tab is shown or either
    // is asked for: tabs not yet visited cost nothing at the start.
    CFLListView& listView(ListId id);
    CFilterEdit& filterEdit(ListId id);
    bool hasListWidgets(ListId id) const { return views_[static_cast<int>(id)] != nullptr; }
    // A list's column widths: the widget's, else those it will start with.
    std::vector<int> columnWidths(ListId id) const;
    // Widths for a list's columns (0 keeps a column's own), now or when its widget is made.
    void setColumnWidths(ListId id, std::vector<int> widths);
    void showSortIndicator(ListId id);
    CListModel& listModel(ListId id) { return *models_[static_cast<int>(id)]; }
    CViewLists& lists() { return lists_; }

    // The Trade Routes tab: its settings, and a table worked out for them (null: none).
    CRouteBar& routeBar() const { return *routeBar_; }
    void showRoutes(std::shared_ptr<const RouteTable> table);

    // The record Show Source is for, with the master list that shows it: the one the selected row
    // of the focused lower list names, else the upper list's selection; nothing without one.
    std::optional<std::pair<ListId, SourceRecord>> selectedRecord();

    // The list that last had the focus (at first the current tab's upper list).
    ListId focusedList() const { return focusedList_; }
    // Ctrl+F: the filter field of the current tab's upper list takes the focus.
    void focusFilter();
    void focusUpperList();
    // F6 (Shift+F6 backwards): the focus moves on through the upper filter field and list, the
    // lower ones, the pane and, on Trade Routes, the route bar.
    void focusNextArea(bool backwards);

    // Opens a master list's record in its tab and selects it (a filter that hides it is cleared),
    // and lower, when given, in the lower list it fills; the place left is kept for Back. False
    // when the list does not show the record.
    bool openRecord(ListId master, const void* record, const void* lower = nullptr);
    // A jump from a row of a lower list to the record it names; false when there is none to go to.
    bool openLinked(ListId lower, int row);
    bool canGoBack() const { return !back_.empty(); }
    bool canGoForward() const { return !forward_.empty(); }
    void goBack();
    void goForward();

    // Places the tab control, the lists and the infocard pane for the current size.
    void layoutControls();
    // Where the two borders stand, as shares: the lists' of the width (beside the pane) and the
    // upper list's of the lists' height. The handles move them; the layout keeps them.
    double paneSplit() const { return paneSplit_; }
    double listSplit() const { return listSplit_; }
    void setSplits(double pane, double lists);
    QSize sizeHint() const override { return {960, 600}; }

signals:
    void infocardToggled(bool shown);
    // The conversion of the cards changed: the worker makes them so from now on.
    void gameFormattingChanged(bool on);
    void pageReadyChanged();
    // The page found its division: from now on texts reach it.
    void pageConnected();
    // The pane's HTML changed (for the pane that shows it).
    void infocardHtmlChanged(const QString& html);
    // Back or Forward became possible or impossible.
    void historyChanged();
    // The lists were emptied or filled: what was taken from their rows is gone.
    void listsChanged();
    // The Trade Routes tab is shown without a table for the data and the settings in use.
    void routesWanted(const RouteRequest& request);
    // A row of a list was selected (or its list took the focus), after its lower list was filled.
    void rowSelected(ListId id, int row);
    // A filter hid the selected row of an upper list: its lower list and card are emptied.
    void selectionHidden(ListId id);
    // A tab's lists are shown.
    void tabShown(int tab);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A place visited: a tab, its selected upper and lower records, which of the two had the focus.
    struct Place {
        int tab;
        const void* upper;
        const void* lower;
        bool lowerFocused;
    };
    Place currentPlace() const;
    // Back and Forward: the current place goes onto to, the last place of from is opened.
    void stepHistory(std::vector<Place>& from, std::vector<Place>& to);
    void goTo(const Place& place);
    bool selectRecord(ListId id, const void* record);
    void clearHistory();
    void updateTabTitles();
    void initTabs();
    void makeListWidgets(ListId id);
    void applyStoredWidths(ListId id);
    void placeList(int index);
    // The height of the upper half in the tab control, filter field included.
    int upperHalf() const;
    void showTabLists();
    // The selection routine of a list: row -1 stands for the list's current selection.
    void selectionRoutine(ListId id, int row, bool fill);
    void onItemChanged(ListId id);
    // The pane shows only a selected record's card: with none selected it is emptied.
    void showNoCard();
    // A double click on a route's base or commodity opens it.
    void openRouteCell(int row, int column);
    // An NPC ship's cell opens its ship or its loadout.
    void openNpcShipCell(int row, int column);
    void askForRoutes();

    CGameData& store_;
    CViewLists lists_;
    std::array<std::unique_ptr<CListModel>, kListCount> models_;
    std::array<CFLListView*, kListCount> views_{};
    std::array<CFilterEdit*, kListCount> filters_{};
    std::array<std::vector<int>, kListCount> storedWidths_; // for widgets not made yet
    int filterHeight_ = 0;
    ListId focusedList_ = ListId::Bases;
    std::vector<Place> back_;
    std::vector<Place> forward_;
    CTabControl* tabControl_ = nullptr;
    CSplitHandle* paneHandle_ = nullptr;  // between the lists and the pane
    CSplitHandle* listsHandle_ = nullptr; // between the upper and the lower list
    double paneSplit_ = kPaneSplit;
    double listSplit_ = kListSplit;
    CRouteBar* routeBar_ = nullptr;
    bool routesWanted_ = false; // the lists are filled and the routes not yet asked for
    bool shipsStale_ = false;   // the route bar's ships are not those of the lists
    QWidget* infocardArea_ = nullptr;
    IInfocardPane* pane_ = nullptr;
    IInfocardWorker* worker_ = nullptr;
    bool loading_ = false;
    bool extraColumns_ = false;
    bool columnsStale_ = false; // the lists' columns wait for the next fill
    bool infocardShown_ = true;
    bool gameFormatting_ = false;
    bool pageReady_ = false;
    int currentTab_ = 0;
};
