/*
 * Runs the main view: tabs that pair an upper with a lower list, a filter field over each, and an
 * infocard area beside them. Models exist from construction, but views and filters are made when
 * first needed, so views_ may hold nulls. A selection goes through onItemChanged to
 * selectionRoutine, which refills the lower list and passes the card to the worker or the pane.
 * Load sets loading_ so that selection changes during a refill are ignored. Routes are requested
 * by signal, and showRoutes takes the finished table. The back and forward history holds bare
 * record pointers, so clearLists drops it before emptying the lists.
 */
#include "browser/zedrin_view.h"

#include "browser/filter_edit.h"
#include "browser/infocard_worker.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/route_bar.h"
#include "browser/split_handle.h"
#include "browser/tab_control.h"
#include "model/records.h"
#include "shell/message_sink.h"
#include "views/guarded.h"
#include "views/list_texts.h"
#include "views/npc_ship_list.h"
#include "views/route_leg_list.h"
#include "views/ship_detail_list.h"
#include "views/ship_list.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_set>

namespace {

int indexOf(ListId id) { return static_cast<int>(id); }

} // namespace

CZedrinView::CZedrinView(CGameData& store, INameSource& names, QWidget* parent)
    : QWidget(parent), store_(store), lists_(store, names)
{
    tabControl_ = new CTabControl(this);
    routeBar_ = new CRouteBar(tabControl_);
    routeBar_->setObjectName(QStringLiteral("routeBar"));
    routeBar_->hide();
    connect(routeBar_, &CRouteBar::changed, this, [this] {
        // Without ships and bases there is nothing to plan, and during a load the request is
        // dropped, because Load sets the flag itself at its end.
        routesWanted_ = !loading_ && lists_.list(ListId::Ships).rowCount() + lists_.list(ListId::Bases).rowCount() > 0;
        askForRoutes();
    });
    paneHandle_ = new CSplitHandle(Qt::Vertical, this);
    paneHandle_->setObjectName(QStringLiteral("paneSplit"));
    // The share is the handle's x over the width: 600 of 1000 gives 0.6. The lower bound of 1
    // avoids a division by zero before the widget has a size.
    connect(paneHandle_, &CSplitHandle::dragged, this,
            [this](int x) { setSplits(x / static_cast<double>(std::max(width(), 1)), listSplit_); });
    listsHandle_ = new CSplitHandle(Qt::Horizontal, tabControl_);
    listsHandle_->setObjectName(QStringLiteral("listSplit"));
    connect(listsHandle_, &CSplitHandle::dragged, this, [this](int y) {
        // The inverse of upperHalf. With a header bottom of 28 and a height of 632, top is 30 and
        // span 600; a border dragged to y 329 gives (329 + 1 - 30) / 600 = 0.5, and layoutControls
        // puts the border back at 329.
        const int top = tabControl_->headerBottom() + 2;
        const int span = std::max((tabControl_->height() - 2) - top, 1);
        setSplits(paneSplit_, (y + 1 - top) / static_cast<double>(span)); // the border is one pixel above the lower half
    });
    infocardArea_ = new QWidget(this);
    infocardArea_->setObjectName(QStringLiteral("infocardArea"));
    auto* area = new QVBoxLayout(infocardArea_);
    area->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kListCount; ++i) {
        models_[i] = std::make_unique<CListModel>(lists_.list(static_cast<ListId>(i)));
        connect(models_[i].get(), &QAbstractItemModel::modelReset, this, &CZedrinView::updateTabTitles);
    }
    // Titles are measured with the header's font without needing a header widget. The metrics are
    // captured by value, as this local ends with the constructor.
    const QFontMetrics header(QApplication::font("QHeaderView"));
    lists_.shipDetails().setTitleMeasure(
        [header](const std::string& title) { return header.horizontalAdvance(QString::fromStdString(title)); });
    initTabs();
    layoutControls();
}

// Makes the view and filter field of one list and wires them; a second call does nothing. Both
// start hidden, and showTabLists decides what is seen.
void CZedrinView::makeListWidgets(ListId id)
{
    const int i = indexOf(id);
    if (views_[i])
        return;
    auto* view = new CFLListView(*models_[i], tabControl_);
    view->hide();
    auto* filter = new CFilterEdit(tabControl_);
    filter->setObjectName(QStringLiteral("filter-") + QString::fromLatin1(listName(id)));
    filter->hide();
    views_[i] = view;
    filters_[i] = filter;
    // The first field's height serves for the others, since placeList uses one value.
    if (filterHeight_ == 0)
        filterHeight_ = filter->sizeHint().height();
    connect(filter, &QLineEdit::textChanged, this, [view](const QString& text) { view->setFilterText(text); });
    // The count of shown rows once the filter has taken in a change of its list (a refill, the
    // routes worked out again) or of its text: the list's own reset comes before the filter's.
    connect(&view->filter(), &QAbstractItemModel::modelReset, this, &CZedrinView::updateTabTitles);
    connect(&view->filter(), &QAbstractItemModel::layoutChanged, this, &CZedrinView::updateTabTitles);
    connect(&view->filter(), &QAbstractItemModel::rowsInserted, this, &CZedrinView::updateTabTitles);
    connect(&view->filter(), &QAbstractItemModel::rowsRemoved, this, &CZedrinView::updateTabTitles);
    connect(view, &CFLListView::gotFocus, this, [this, id] { focusedList_ = id; });
    // What activating a row opens: routes and NPC ships decide by the cell's column, other lower
    // lists by the record the row links to. Other upper lists get no handler.
    if (id == ListId::Routes) {
        connect(view, &CFLListView::rowActivated, this, &CZedrinView::openRouteCell);
        view->setOpenKeys({{Qt::NoModifier, CFLRouteLst::ToBase, QStringLiteral("Open &To Base")},
                           {Qt::ShiftModifier, CFLRouteLst::FromBase, QStringLiteral("Open &From Base")},
                           {Qt::ControlModifier, CFLRouteLst::Commodity, QStringLiteral("Open C&ommodity")}});
    } else if (id == ListId::NpcShips)
        connect(view, &CFLListView::rowActivated, this, &CZedrinView::openNpcShipCell);
    else if (!isUpperList(id))
        connect(view, &CFLListView::rowActivated, this, [this, id](int row) { openLinked(id, row); });
    // A changed selection may refill the lower list. Gaining focus merely brings back the card of
    // the row already selected, hence fill is false.
    if (listDef(id).followsSelection) {
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, id] { onItemChanged(id); });
        connect(view, &CFLListView::gotFocus, this, [this, id] { selectionRoutine(id, -1, false); });
    }
    // Widths and geometry set before the view existed passed it by, so both are made up for here.
    applyStoredWidths(id);
    placeList(i);
}

// Makes the widgets if need be, so the reference is valid even for a list whose tab has not been
// shown.
CFLListView& CZedrinView::listView(ListId id)
{
    makeListWidgets(id);
    return *views_[indexOf(id)];
}

CFilterEdit& CZedrinView::filterEdit(ListId id)
{
    makeListWidgets(id);
    return *filters_[indexOf(id)];
}

void CZedrinView::setColumnWidths(ListId id, std::vector<int> widths)
{
    // Kept until makeListWidgets applies them, unless the view is there already.
    storedWidths_[indexOf(id)] = std::move(widths);
    if (views_[indexOf(id)])
        applyStoredWidths(id);
}

void CZedrinView::applyStoredWidths(ListId id)
{
    // A width of 0 or less leaves the column alone: {120, 0, 80} sets columns 0 and 2. The stored
    // values are then cleared, because from here on the view holds the widths, including what the
    // user drags.
    std::vector<int>& widths = storedWidths_[indexOf(id)];
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        if (widths[c] > 0)
            views_[indexOf(id)]->setStoredColumnWidth(c, widths[c]);
    widths.clear();
}

// Takes each width from the view if there is one, else from the stored widths, else from the
// column's definition. A list that was not opened in this run therefore gives back the widths it
// was handed.
std::vector<int> CZedrinView::columnWidths(ListId id) const
{
    const CFLListCtrl& list = lists_.list(id);
    const std::vector<int>& stored = storedWidths_[indexOf(id)];
    std::vector<int> widths;
    for (int c = 0; c < list.columnCount(); ++c) {
        if (const CFLListView* view = views_[indexOf(id)])
            widths.push_back(view->columnWidth(c));
        else
            widths.push_back(c < static_cast<int>(stored.size()) && stored[c] > 0 ? stored[c] : list.columns()[c].width);
    }
    return widths;
}

void CZedrinView::showSortIndicator(ListId id)
{
    if (CFLListView* view = views_[indexOf(id)])
        view->showSortIndicator();
}

CZedrinView::~CZedrinView()
{
    // The widgets go before the models they show.
    for (CFilterEdit*& filter : filters_) {
        // As children of tabControl_ they would otherwise be deleted by the QWidget base, after
        // the members and with them models_ are gone.
        delete filter;
        filter = nullptr;
    }
    for (CFLListView*& view : views_) {
        delete view;
        view = nullptr;
    }
}

QTabBar* CZedrinView::tabBar() const { return tabControl_->tabBar(); }
QWidget* CZedrinView::tabControl() const { return tabControl_; }

void CZedrinView::initTabs()
{
    guarded("CZedrinView::initTabs", [&] {
        QTabBar* bar = tabControl_->tabBar();
        bool ok = true;
        // addTab stands left of the &&, so the remaining tabs are still added after one has come
        // out at the wrong index.
        for (int i = 0; i < kTabCount; ++i)
            ok = bar->addTab(QString::fromUtf8(kTabs[i].title)) == i && ok;
        bar->setCurrentIndex(0);
        if (!ok || bar->currentIndex() != 0) {
            if (IMessageSink* sink = reportSink())
                sink->showMessage("Tab control failed to initialize.", MessageIcon::Exclamation);
            return;
        }
        lists_.Init();
        for (auto& model : models_)
            model->refill([] {}); // the columns Init made
        // Connected after the bar is filled and the lists have their columns, so that adding tabs
        // does not run showTabLists too early. The first call is made by hand.
        connect(bar, &QTabBar::currentChanged, this, [this] { showTabLists(); });
        showTabLists();
    });
}

void CZedrinView::selectTab(int index) { tabControl_->tabBar()->setCurrentIndex(index); }

void CZedrinView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void CZedrinView::layoutControls()
{
    const int w = width();
    const int h = height();
    // The tab control's width: a share of 0.75 in a width of 1000 leaves 750 for the lists and 250
    // for the card. With the card hidden the lists take the full width.
    const int t = infocardShown_ ? static_cast<int>(w * paneSplit_) : w;
    tabControl_->setGeometry(0, 12, t, h - 12);
    // The bar must be placed before headerBottom is read. That value counts from the tab control's
    // top, which lies 12 pixels down, hence b + 12 for the widgets placed in this one.
    tabControl_->placeTabBar();
    const int b = tabControl_->headerBottom();
    infocardArea_->setGeometry(infocardShown_ ? t : w, b + 12, w - t, h - b - 12);
    infocardArea_->setVisible(infocardShown_);
    constexpr int k = CSplitHandle::kThickness;
    // The handle is centred on the border and overlaps both neighbours, so it is raised above them
    // to get the mouse.
    paneHandle_->setGeometry(t - k / 2, b + 12, k, h - b - 12);
    paneHandle_->setVisible(infocardShown_);
    paneHandle_->raise();

    for (int i = 0; i < kListCount; ++i)
        placeList(i);
    const int top = b + 2;
    // The border line lies one pixel above the lower half; the drag handler in the constructor
    // adds that pixel back.
    listsHandle_->setGeometry(2, top + upperHalf() - 1 - k / 2, tabControl_->width() - 4, k);
    listsHandle_->raise();
}

// Takes shares from the two handles and from callers. A pane share of 1.2 becomes 0.95, while an
// infinite one falls back to kPaneSplit instead of the nearer limit.
void CZedrinView::setSplits(double pane, double lists)
{
    // Neither border goes so far that an area disappears; a share that is no number is the first one.
    paneSplit_ = std::isfinite(pane) ? std::clamp(pane, 0.2, 0.95) : kPaneSplit;
    listSplit_ = std::isfinite(lists) ? std::clamp(lists, 0.1, 0.9) : kListSplit;
    layoutControls();
}

int CZedrinView::upperHalf() const
{
    const int top = tabControl_->headerBottom() + 2;
    // At the first share this is the halving of the lists' height, rounded down.
    return static_cast<int>(std::floor(((tabControl_->height() - 2) - top) * listSplit_));
}

// Places one list and its filter field, or does nothing while the list has no widgets. With a
// height of 632, top 30, half 300 and a field 24 high, the upper field lies at 30 and its list at
// 54, 274 high; the lower field lies at 330 and its list at 354, 276 high.
void CZedrinView::placeList(int i)
{
    if (!views_[i])
        return;
    const int tw = tabControl_->width();
    const int th = tabControl_->height();
    const int top = tabControl_->headerBottom() + 2;
    const int half = upperHalf();
    // Each list has its filter field above it, inside its half; the routes have their bar first.
    const int f = filterHeight_;
    // The bar's height and a gap of 2 come out of the routes' own half; for other lists this is 0
    // and the bar stays where it is.
    const int bar = static_cast<ListId>(i) == ListId::Routes ? routeBar_->sizeHint().height() + 2 : 0;
    if (bar)
        routeBar_->setGeometry(2, top, tw - 4, bar - 2);
    const int y = (isUpperList(static_cast<ListId>(i)) ? top : top + half) + bar;
    const int h = (isUpperList(static_cast<ListId>(i)) ? half - 2 : th - half - top - 2) - bar;
    filters_[i]->setGeometry(2, y, tw - 4, f);
    views_[i]->setGeometry(2, y + f, tw - 4, h - f);
}

// Brings the widgets in line with the current tab: makes the missing ones, shows its two lists,
// sets the tab order, then refreshes the routes and the card.
void CZedrinView::showTabLists()
{
    const int tab = tabControl_->tabBar()->currentIndex();
    if (tab < 0 || tab >= kTabCount)
        return;
    currentTab_ = tab;
    const TabDef& def = kTabs[tab];
    makeListWidgets(def.upper);
    makeListWidgets(def.lower);
    for (int i = 0; i < kListCount; ++i) {
        const auto id = static_cast<ListId>(i);
        if (views_[i]) {
            views_[i]->setVisible(id == def.upper || id == def.lower);
            filters_[i]->setVisible(id == def.upper || id == def.lower);
        }
    }
    // Tab moves from the upper filter field to its list, to the lower ones, to the pane.
    setTabOrder(filters_[indexOf(def.upper)], views_[indexOf(def.upper)]);
    setTabOrder(views_[indexOf(def.upper)], filters_[indexOf(def.lower)]);
    setTabOrder(filters_[indexOf(def.lower)], views_[indexOf(def.lower)]);
    if (pane_)
        setTabOrder(views_[indexOf(def.lower)], pane_->widget());
    routeBar_->setVisible(tab == TabTradeRoutes);
    // A focused list that belongs to another tab would mislead selectedRecord and
    // setGameFormatting, so the upper list takes over.
    if (focusedList_ != def.upper && focusedList_ != def.lower)
        focusedList_ = def.upper;
    askForRoutes();
    // The lower list may be shared with other tabs: refill it from this tab's master list.
    selectionRoutine(def.upper, -1, def.refillsOnShow);
    emit tabShown(tab);
}

void CZedrinView::onItemChanged(ListId id)
{
    // Resetting the models during a load changes selections too; following them would fill lists
    // and cards from rows still being replaced.
    if (loading_)
        return;
    const int row = views_[indexOf(id)]->selectedRow();
    if (row >= 0) {
        // A selected row drives the lower list and the card. An upper list without one empties
        // what depended on it, and a lower list without one hands the card back to the upper
        // record.
        selectionRoutine(id, row, true);
    } else if (isUpperList(id)) {
        // A filter hid the selected row: what followed it goes with it.
        if (const std::optional<ListId> lower = lowerListFor(id, currentTab_))
            models_[indexOf(*lower)]->refill([&] { lists_.list(*lower).fillFor(SourceRecord()); });
        showNoCard();
        emit selectionHidden(id);
    } else if (id == kTabs[currentTab_].lower)
        selectionRoutine(kTabs[currentTab_].upper, -1, false); // the upper record's card again
}

// Handles a selection: a row below 0 stands for the view's selected row, and fill tells whether
// the lower list follows. With fill false just the card is made again.
void CZedrinView::selectionRoutine(ListId id, int row, bool fill)
{
    guarded(listDef(id).handler, [&] {
        if (row < 0)
            row = views_[indexOf(id)] ? views_[indexOf(id)]->selectedRow() : -1;
        const std::optional<ListId> lower =
            fill && isUpperList(id) ? lowerListFor(id, currentTab_) : std::nullopt;
        SelectionResult result;
        // select changes the lower list's rows, so it has to run inside that model's refill.
        if (lower)
            models_[indexOf(*lower)]->refill([&] { result = lists_.select(id, currentTab_, row, true); });
        else
            result = lists_.select(id, currentTab_, row, false);
        // Ready text is shown at once, but the worker's pending request is cancelled first, or its
        // late card would replace this one. Otherwise the worker is asked for the card. A lower
        // list with nothing selected leaves the card as it is.
        if (result.paneText) {
            showNoCard();
            setInfocardHtml(QString::fromStdString(*result.paneText));
        } else if (result.infocards && worker_) {
            worker_->RequestInfocards(std::move(*result.infocards));
        } else if (isUpperList(id) && row < 0)
            showNoCard();
        if (row >= 0)
            emit rowSelected(id, row);
    });
}

void CZedrinView::showNoCard()
{
    if (worker_)
        worker_->RequestInfocards({}); // a text still being made for the last card is dropped
    setInfocardHtml(QString());
}

// Fills the lists from the store and returns whether that worked. The models are all put into
// refill first, because one load changes every list behind them.
bool CZedrinView::Load()
{
    loading_ = true;
    bool ok = false;
    guarded("CZedrinView::Load", [&] {
        for (auto& model : models_)
            model->beginRefill();
        // A change of the extra columns waits until here, where the models are in refill and the
        // columns can be rebuilt along with the rows.
        if (columnsStale_) {
            lists_.Init();
            columnsStale_ = false;
        }
        ok = lists_.Load();
    });
    // Outside the guarded block, so that beginRefill is matched however far the fill came.
    // loading_ falls after this, so selection changes caused by the reset are still ignored.
    for (auto& model : models_)
        model->endRefill();
    loading_ = false;
    emit listsChanged();
    routesWanted_ = true;
    shipsStale_ = true;
    askForRoutes();
    return ok;
}

// Asked for once the tab is shown: a start never waits for the routes, nor for the ships' names.
void CZedrinView::askForRoutes()
{
    // The wish stays set while another tab is shown; showTabLists calls again when the tab
    // changes.
    if (!routesWanted_ || currentTab_ != TabTradeRoutes)
        return;
    routesWanted_ = false;
    // The bar's ships are rebuilt once per load, not with each change of the bar, and hold just
    // the ships that are on sale.
    if (shipsStale_) {
        shipsStale_ = false;
        std::vector<CRouteBar::Ship> ships;
        CFLListCtrl& shipList = lists_.list(ListId::Ships);
        const std::unordered_set<const ShipRec*> onSale = shipsOnSale(store_);
        for (std::size_t row = 0; row < shipList.rowCount(); ++row) {
            const auto* ship = static_cast<const ShipRec*>(shipList.rowData(row));
            if (!onSale.contains(ship))
                continue;
            ships.push_back({QString::fromStdString(shipList.cellText(row, CFLShipLst::Name)),
                             ship->nickname ? ship->nickname : "", ship->hold_size});
        }
        routeBar_->setShips(ships);
    }
    emit routesWanted(routeBar_->request());
}

// Shows a finished table, or empties both route lists when table is null.
void CZedrinView::showRoutes(std::shared_ptr<const RouteTable> table)
{
    auto& legs = static_cast<CFLRouteLegLst&>(lists_.list(ListId::RouteLegs));
    // The legs come first: the second refill moves table away, and its plan could not be read
    // afterwards.
    models_[indexOf(ListId::RouteLegs)]->refill([&] { legs.setPlan(table ? table->plan : nullptr); });
    models_[indexOf(ListId::Routes)]->refill(
        [&] { static_cast<CFLRouteLst&>(lists_.list(ListId::Routes)).setTable(std::move(table)); });
    // The selected route went with the table: its card and its path on the map go too.
    if (currentTab_ == TabTradeRoutes) {
        showNoCard();
        emit selectionHidden(ListId::Routes);
    }
}

// Opens what the cell at row and column names: a base in the base list, otherwise a commodity. A
// cell whose record key is null opens nothing.
void CZedrinView::openRouteCell(int row, int column)
{
    guarded("CZedrinView::openRouteCell", [&] {
        const auto& routes = static_cast<const CFLRouteLst&>(lists_.list(ListId::Routes));
        // Checked because the list may have been refilled with fewer rows than the caller's row
        // assumes.
        if (row < 0 || static_cast<std::size_t>(row) >= routes.rowCount())
            return;
        const SourceRecord opened = routes.openedBy(row, column);
        if (const void* record = recordKey(opened))
            openRecord(std::holds_alternative<const BaseRec*>(opened) ? ListId::Bases : ListId::Commodities, record);
    });
}

// Works as openRouteCell does, with a ship going to the ship list and another record to the
// loadouts.
void CZedrinView::openNpcShipCell(int row, int column)
{
    guarded("CZedrinView::openNpcShipCell", [&] {
        const auto& ships = static_cast<const CFLNpcShipLst&>(lists_.list(ListId::NpcShips));
        if (row < 0 || static_cast<std::size_t>(row) >= ships.rowCount())
            return;
        const SourceRecord opened = ships.openedBy(row, column);
        if (const void* record = recordKey(opened))
            openRecord(std::holds_alternative<const ShipRec*>(opened) ? ListId::Ships : ListId::Loadouts, record);
    });
}

void CZedrinView::clearLists()
{
    // The history goes first, as its places are found again by record address, which means nothing
    // once the records are replaced.
    clearHistory();
    emptyLists();
}

void CZedrinView::emptyLists()
{
    // The route table and its plan are handed over separately from the other lists' rows, so they
    // are released here.
    showRoutes(nullptr);
    for (auto& model : models_)
        model->refill([&] { model->list().DeleteAllItems(); });
    setInfocardHtml(QString());
    emit listsChanged();
}

void CZedrinView::setInfocardHtml(const QString& html)
{
    if (pane_)
        pane_->setInfocardHtml(html);
    // Sent even without a pane, so listeners can follow the card's text on their own.
    emit infocardHtmlChanged(html);
}

void CZedrinView::startInfocardPane()
{
    // A second call changes nothing once a pane exists; after a failure pane_ is still null and
    // another call tries again.
    if (pane_)
        return;
    guarded("CZedrinView::OnDocumentComplete", [&] {
        QString error;
        pane_ = createInfocardPane(infocardArea_, error);
        if (!pane_) {
            // The lists work without the pane; the Infocard command stays off.
            if (IMessageSink* sink = reportSink())
                sink->showMessage("The infocard pane could not be started.\n" + error.toStdString(),
                                  MessageIcon::Exclamation);
            return;
        }
        infocardArea_->layout()->addWidget(pane_->widget());
        // The callbacks are set before loadPage, which leads to them.
        pane_->onReady = [this] { setPageReady(); };
        pane_->onConnected = [this] { emit pageConnected(); };
        pane_->loadPage();
    });
}

void CZedrinView::OnShowBlank()
{
    // The setting is static and so shared by the lists; which rows they hold depends on it, so
    // they are emptied and loaded again.
    CFLListCtrl::setShowBlank(!CFLListCtrl::showBlank());
    clearLists();
    Load();
}

void CZedrinView::setExtraColumns(bool on)
{
    if (on == extraColumns_)
        return;
    extraColumns_ = on;
    for (int i = 0; i < kListCount; ++i)
        lists_.list(static_cast<ListId>(i)).setExtraColumns(on);
    // The lists shown keep their present columns until the next Load, which runs Init while the
    // models are in refill.
    columnsStale_ = true;
}

void CZedrinView::OnInfocard()
{
    // Toggles the card area. The worker is switched off while it is hidden, and layoutControls
    // gives the width to the lists or takes it back.
    infocardShown_ = !infocardShown_;
    if (worker_)
        worker_->SetEnabled(infocardShown_);
    layoutControls();
    update();
    emit infocardToggled(infocardShown_);
}

void CZedrinView::setGameFormatting(bool on)
{
    if (on == gameFormatting_)
        return;
    gameFormatting_ = on;
    // Sent before the card is requested, so that a listener can switch the style first. The lower
    // list is left alone.
    emit gameFormattingChanged(on);
    // The card shown is made again in the new style.
    if (views_[indexOf(focusedList_)])
        selectionRoutine(focusedList_, -1, false);
}

void CZedrinView::setPageReady()
{
    pageReady_ = true;
    emit pageReadyChanged();
}

void CZedrinView::focusFilter()
{
    CFilterEdit* filter = &filterEdit(kTabs[currentTab_].upper);
    filter->setFocus(Qt::ShortcutFocusReason);
    filter->selectAll();
}

void CZedrinView::focusUpperList() { listView(kTabs[currentTab_].upper).setFocus(Qt::TabFocusReason); }

void CZedrinView::focusNextArea(bool backwards)
{
    const TabDef& def = kTabs[currentTab_];
    // The order in which focus travels. The pane joins while it is shown, and the route bar comes
    // last on its tab.
    std::vector<QWidget*> areas = {&filterEdit(def.upper), &listView(def.upper), &filterEdit(def.lower),
                                   &listView(def.lower)};
    if (pane_ && infocardShown_)
        areas.push_back(pane_->widget());
    if (currentTab_ == TabTradeRoutes)
        areas.push_back(routeBar_);
    const QWidget* focus = QApplication::focusWidget();
    // Focus often sits in a child, such as the web view's inner widget, so an area counts when it
    // contains the focused widget too.
    const auto holds = [focus](const QWidget* area) { return focus && (area == focus || area->isAncestorOf(focus)); };
    const auto at = std::find_if(areas.begin(), areas.end(), holds);
    const int count = static_cast<int>(areas.size());
    // From outside every area the upper list comes first.
    const int from = at == areas.end() ? (backwards ? 2 : 0) : static_cast<int>(at - areas.begin());
    // Wraps at both ends: with four areas, going back from 0 gives (0 + 3) % 4 = 3. From outside,
    // forward starts at 0 and backward at 2, and both lead to 1, the upper list.
    const int next = (from + (backwards ? count - 1 : 1)) % count;
    areas[next]->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// Adds the count to the title while the upper list's filter is active, for example " (3 of 12)"
// for 3 rows shown out of 12. A tab whose upper view is not made yet keeps its plain title.
void CZedrinView::updateTabTitles()
{
    QTabBar* bar = tabControl_->tabBar();
    for (int tab = 0; tab < kTabCount && tab < bar->count(); ++tab) {
        CFLListView* upper = views_[indexOf(kTabs[tab].upper)];
        QString title = QString::fromUtf8(kTabs[tab].title);
        if (upper && upper->filter().active())
            title += QStringLiteral(" (%1 of %2)").arg(upper->filter().rowCount()).arg(upper->listModel().rowCount());
        // Setting an unchanged text would make the bar lay itself out again for nothing.
        if (bar->tabText(tab) != title)
            bar->setTabText(tab, title);
    }
}

// Finds the record a command should act on. With the lower list focused it is the record the
// selected row links to, looked up in the lists that one may open, in their order; if none holds
// it, the upper list's selection counts.
std::optional<std::pair<ListId, SourceRecord>> CZedrinView::selectedRecord()
{
    const TabDef& def = kTabs[currentTab_];
    if (focusedList_ == def.lower && views_[indexOf(def.lower)]) {
        const CFLListCtrl& lower = lists_.list(def.lower);
        const int row = views_[indexOf(def.lower)]->selectedRow();
        const void* linked = row >= 0 && static_cast<std::size_t>(row) < lower.rowCount() ? lower.linkedRecord(row) : nullptr;
        // Without a linked record the span is empty and the search is skipped.
        for (ListId master : linked ? listDef(def.lower).opens : std::span<const ListId>()) {
            const CFLListCtrl& list = lists_.list(master);
            for (std::size_t r = 0; r < list.rowCount(); ++r)
                if (list.rowData(r) == linked)
                    return std::pair(master, list.sourceOf(r));
        }
    }
    const int row = views_[indexOf(def.upper)] ? views_[indexOf(def.upper)]->selectedRow() : -1;
    if (row < 0)
        return std::nullopt;
    return std::pair(def.upper, lists_.list(def.upper).sourceOf(row));
}

// Selects the row that holds record, compared by address, and returns false if the list has none.
bool CZedrinView::selectRecord(ListId id, const void* record)
{
    CListModel& model = *models_[indexOf(id)];
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.record(row) != record)
            continue;
        CFLListView& view = listView(id);
        // The filter hides the row, and a hidden row cannot be selected, so the filter is cleared.
        if (view.viewRow(row) < 0)
            filters_[indexOf(id)]->clear();
        return view.selectListRow(row);
    }
    return false;
}

CZedrinView::Place CZedrinView::currentPlace() const
{
    const TabDef& def = kTabs[currentTab_];
    auto selected = [this](ListId id) {
        const CFLListView* view = views_[indexOf(id)];
        return view ? models_[indexOf(id)]->record(view->selectedRow()) : nullptr;
    };
    return {currentTab_, selected(def.upper), selected(def.lower), focusedList_ == def.lower};
}

// The order matters: changing the tab may refill the lower list, and selecting the upper record
// fills it for that record. Only then can the lower record be found in it.
void CZedrinView::goTo(const Place& place)
{
    const TabDef& def = kTabs[place.tab];
    selectTab(place.tab);
    if (place.upper)
        selectRecord(def.upper, place.upper);
    if (place.lower)
        selectRecord(def.lower, place.lower);
    listView(place.lowerFocused ? def.lower : def.upper).setFocus(Qt::OtherFocusReason);
    // Set by hand as well, because a window that is not active gets no focus event to set it.
    focusedList_ = place.lowerFocused ? def.lower : def.upper;
}

// Opens record in its master list, with lower selected and focused below it when given, and
// remembers the present place for goBack.
bool CZedrinView::openRecord(ListId master, const void* record, const void* lower)
{
    const int tab = tabOf(master);
    CListModel& model = *models_[indexOf(master)];
    bool shown = false;
    // The record is looked for before anything changes, so a failed call leaves the history and
    // the tab untouched.
    for (int row = 0; row < model.rowCount() && !shown; ++row)
        shown = model.record(row) == record;
    if (tab < 0 || !shown)
        return false;
    back_.push_back(currentPlace());
    // Opening something new ends the way forward, as in a web browser.
    forward_.clear();
    goTo({tab, record, lower, lower != nullptr});
    emit historyChanged();
    return true;
}

bool CZedrinView::openLinked(ListId lower, int row)
{
    bool opened = false;
    guarded("CZedrinView::openLinked", [&] {
        const CFLListCtrl& list = lists_.list(lower);
        const void* record = row >= 0 && static_cast<std::size_t>(row) < list.rowCount() ? list.linkedRecord(row) : nullptr;
        if (!record)
            return;
        // The first list that really holds the record wins; later ones are not tried.
        for (ListId master : listDef(lower).opens)
            if (openRecord(master, record)) {
                opened = true;
                return;
            }
    });
    return opened;
}

void CZedrinView::goBack() { stepHistory(back_, forward_); }

void CZedrinView::goForward() { stepHistory(forward_, back_); }

// Moves one step: with A and B in from and C on screen, C goes onto to, B is shown and A remains.
void CZedrinView::stepHistory(std::vector<Place>& from, std::vector<Place>& to)
{
    if (from.empty())
        return;
    to.push_back(currentPlace());
    // Copied before pop_back, which would destroy the element goTo still needs.
    const Place place = from.back();
    from.pop_back();
    goTo(place);
    emit historyChanged();
}

void CZedrinView::clearHistory()
{
    // Noted beforehand, so that clearing an empty history sends no signal.
    const bool had = !back_.empty() || !forward_.empty();
    back_.clear();
    forward_.clear();
    if (had)
        emit historyChanged();
}
