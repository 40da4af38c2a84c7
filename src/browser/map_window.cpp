/*
 * Wraps a map view in a window with a toolbar and a legend, and turns the state it holds (travel
 * data, system shown, highlighted base, route) into the scene drawn. Calls that change that state
 * lead to redraw(), where the choice between a system's map and the universe is made. A selection
 * that arrives before the travel data is kept and replayed by setData(). Double clicks come back
 * from the view through activate(), which opens a system or passes a base on as a signal.
 */
#include "browser/map_window.h"

#include "browser/map_legend.h"
#include "browser/map_view.h"
#include "model/records.h"
#include "routes/travel_data.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

CMapWindow::CMapWindow(const CGameData& store, INameSource& names, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), names_(names), view_(new CMapView(this)), title_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Map"));
    setObjectName(QStringLiteral("map"));
    auto* bar = new QToolBar(this);
    back_ = bar->addAction(QStringLiteral("Back"), this, &CMapWindow::goBack);
    back_->setToolTip(QStringLiteral("Back to the universe"));
    back_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* fit = bar->addAction(QStringLiteral("Fit"), view_, &CMapView::fit);
    fit->setToolTip(QStringLiteral("Show the whole map (Ctrl+0)"));
    fit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::Key_Home)});
    // The keys zoom round the middle of the view, as the wheel does round the pointer.
    const auto zoomKeys = [this](double factor, QKeySequence::StandardKey standard, Qt::Key plain) {
        // The action sits in no menu or toolbar; adding it to the window below is what makes its
        // shortcuts work.
        auto* zoom = new QAction(this);
        zoom->setShortcuts({QKeySequence(standard), QKeySequence(plain)});
        zoom->setShortcutContext(Qt::WindowShortcut);
        connect(zoom, &QAction::triggered, this,
                [this, factor] { view_->zoomAt(factor, QRectF(view_->viewport()->rect()).center()); });
        addAction(zoom);
    };
    // The two factors multiply to 1 (1.25 * 0.8), so a step in and a step out cancel out.
    zoomKeys(1.25, QKeySequence::ZoomIn, Qt::Key_Plus);
    zoomKeys(1 / 1.25, QKeySequence::ZoomOut, Qt::Key_Minus);
    // The legend is in no layout, so it floats over the map and placeLegend() has to move it after
    // a resize.
    legend_ = new CMapLegend(view_);
    legendShown_ = bar->addAction(QStringLiteral("Legend"));
    legendShown_->setCheckable(true);
    legendShown_->setChecked(true);
    legendShown_->setToolTip(QStringLiteral("What the marks, colours and dashes mean"));
    connect(legendShown_, &QAction::toggled, legend_, &QWidget::setVisible);
    bar->addSeparator();
    title_->setTextFormat(Qt::PlainText); // names from the install
    bar->addWidget(title_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    resize(800, 600);
    connect(view_, &CMapView::markActivated, this, &CMapWindow::activate);
    // Last, since it uses the widgets made above. There is no data yet, so this draws the waiting
    // note.
    redraw();
}

CMapWindow::~CMapWindow() = default;

// mapNames_ is filled exactly when data_ is set, which lets redraw() test data_ alone before it
// dereferences both. system_ and base_ survive a reload.
void CMapWindow::setData(std::shared_ptr<const TravelData> data)
{
    data_ = std::move(data);
    mapNames_.reset();
    if (data_)
        mapNames_.emplace(store_, names_);
    else
        route_.clear(); // its numbers belong to the data that went
    if (data_ && waiting_) {
        // The exchange empties waiting_ first, so the request is replayed once. showFocus()
        // redraws on each of its paths, hence the return.
        const MapFocus focus = *std::exchange(waiting_, std::nullopt);
        showFocus(focus);
        return;
    }
    if (!data_)
        waiting_.reset(); // a reload drops the records it names
    redraw();
}

void CMapWindow::showUniverse()
{
    system_.clear();
    redraw();
}

// The state changes after the check, so an unknown system or absent data leaves the shown map as
// it was.
bool CMapWindow::showSystem(const std::string& lowerSystem)
{
    if (!data_ || !data_->system(lowerSystem))
        return false;
    system_ = lowerSystem;
    redraw();
    return true;
}

void CMapWindow::goBack() { showUniverse(); }

void CMapWindow::showFocus(const MapFocus& focus)
{
    route_ = focus.route;
    base_ = focus.base ? lowerText(focus.base->nickname ? focus.base->nickname : "") : std::string();
    destination_ = focus.destination ? lowerText(focus.destination->nickname ? focus.destination->nickname : "") : std::string();
    // The universe branch below still runs without data, to draw the waiting note. Its !data_ test
    // also guards the uses of data_ after it.
    if (!data_)
        waiting_ = focus;
    const std::vector<uint32_t> systems = routeSystems(route_);
    if (systems.size() > 1 || !data_) {
        showUniverse();
        return;
    }
    std::string system;
    // A route within one system decides the system; without a route the base's own system does.
    if (systems.size() == 1 && systems[0] < data_->systems.size())
        system = lowerText(data_->systems[systems[0]].nickname);
    else if (focus.base && focus.base->system && focus.base->system->nickname)
        system = lowerText(focus.base->system->nickname);
    if (system.empty() || !showSystem(system))
        showUniverse();
}

void CMapWindow::clearFocus()
{
    route_.clear();
    base_.clear();
    destination_.clear();
    // A selection dropped before the data came must not appear when it does.
    waiting_.reset();
    redraw();
}

void CMapWindow::redraw()
{
    back_->setEnabled(!system_.empty());
    if (!data_) {
        MapScene waiting;
        waiting.title = "Map";
        waiting.note = "Reading the universe...";
        view_->setMap(waiting);
        title_->setText(QString());
        return;
    }
    std::optional<MapScene> scene;
    if (!system_.empty())
        scene = systemMap(*data_, system_, *mapNames_, base_, route_, destination_);
    // Either no system was chosen or systemMap() gave none, as may happen after a reload. Clearing
    // system_ keeps shownSystem() and the legend in step with the universe drawn.
    if (!scene) {
        system_.clear();
        scene = universeMap(*data_, *mapNames_, route_);
    }
    view_->setMap(*scene);
    legend_->setUniverse(system_.empty());
    placeLegend();
    title_->setText(QString::fromStdString(scene->title));
    setWindowTitle(QStringLiteral("Map - %1").arg(QString::fromStdString(scene->title)));
}

void CMapWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLegend();
}

// At the map's lower left corner, over it.
void CMapWindow::placeLegend()
{
    // A view 600 high and a legend 120 high give y = 476. In a view shorter than the legend the 0
    // keeps its top in sight.
    legend_->move(4, std::max(view_->height() - legend_->height() - 4, 0));
}

void CMapWindow::activate(const MapMark& mark)
{
    switch (mark.kind) {
    case MarkKind::System:
    case MarkKind::Gate:
    case MarkKind::Hole:
        // A false result is ignored: a target the data lacks leaves the map unchanged.
        showSystem(mark.target);
        return;
    default:
        break;
    }
    if (!mark.base.empty() && mapNames_)
        if (const BaseRec* base = mapNames_->base(mark.base))
            emit baseActivated(base);
}
