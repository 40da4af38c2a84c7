#include "browser/map_view.h"

#include "browser/map_items.h"
#include "maps/label_layout.h"

#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Zoom stays within these factors of the fitted view.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4000;
constexpr double kLabelRoomX = 120;
constexpr double kLabelRoomY = 24;
constexpr double kSceneExtent = 1000;

} // namespace

CMapView::CMapView(QWidget* parent) : QGraphicsView(parent)
{
    setScene(&scene_);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(ScrollHandDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(AnchorUnderMouse);
    setBackgroundBrush(kMapPaper);
    setViewportUpdateMode(BoundingRectViewportUpdate);
}

void CMapView::setMap(const MapScene& map)
{
    scene_.clear();
    marks_.clear();
    // The scene holds the map scaled to kSceneExtent about its centre: Qt cannot invert a view's
    // transform that scales by less than about 1e-6, and its clicks and zoom then land elsewhere
    // (a mod's objects 1e38 m apart).
    const MapBounds b = map.bounds();
    const double extent = std::max(b.right - b.left, b.bottom - b.top);
    const double scale = extent > 0 ? kSceneExtent / extent : 1;
    const double centreX = b.left / 2 + b.right / 2;
    const double centreY = b.top / 2 + b.bottom / 2;
    const auto toScene = [&](const MapPoint& p) { return QPointF((p.x - centreX) * scale, (p.y - centreY) * scale); };
    for (const MapLine& line : map.lines) {
        QPainterPath path(toScene(line.from));
        if (line.via)
            path.quadTo(toScene(*line.via), toScene(line.to));
        else
            path.lineTo(toScene(line.to));
        auto* item = scene_.addPath(path, mapLinePen(line.kind));
        item->setZValue(line.kind == LineKind::Route ? 0.5 : 0);
        if (line.kind == LineKind::OneWayGate)
            addArrow(path);
    }
    const QFont font = mapLabelFont();
    for (const MapMark& mark : map.marks) {
        auto* item = new CMapMarkItem(mark, toScene(mark.at), font);
        // A pan repaints the marks from their pictures instead of drawing them again.
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        scene_.addItem(item);
        marks_.push_back(item);
    }
    // A map of one point still gets room around it.
    const double margin = extent > 0 ? kSceneExtent * 0.02 : 1;
    mapRect_ = QRectF(toScene({b.left, b.top}) - QPointF(margin, margin), toScene({b.right, b.bottom}) + QPointF(margin, margin));
    if (!map.note.empty()) {
        auto* note = scene_.addSimpleText(QString::fromStdString(map.title + "\n" + map.note), font);
        note->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        note->setPos(mapRect_.center());
    }
    // Room to pan beyond the map's edges.
    const double room = std::max(mapRect_.width(), mapRect_.height()) * 2;
    setSceneRect(mapRect_.adjusted(-room, -room, room, room));
    fit();
}

// An arrowhead of a fixed size in pixels halfway along a one-way line, pointing the way it is open.
void CMapView::addArrow(const QPainterPath& path)
{
    auto* arrow = scene_.addPolygon(mapArrowHead(), QPen(Qt::NoPen), kMapOneWayColour);
    arrow->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    arrow->setPos(path.pointAtPercent(0.5));
    arrow->setRotation(-path.angleAtPercent(0.5)); // counter-clockwise degrees, y down
    arrow->setZValue(0.25);
}

void CMapView::fit()
{
    fitted_ = true;
    // Room in pixels beside the map for the labels of the marks at its edges.
    const QRectF area = QRectF(viewport()->rect()).adjusted(kLabelRoomX, kLabelRoomY, -kLabelRoomX, -kLabelRoomY);
    const double scale = std::min(std::max(area.width(), 10.0) / std::max(mapRect_.width(), 1e-9),
                                  std::max(area.height(), 10.0) / std::max(mapRect_.height(), 1e-9));
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(mapRect_.center());
    layoutLabels();
}

void CMapView::zoomAt(double factor, const QPointF& viewportPoint)
{
    const QRectF fittedArea = mapRect_;
    const double fitScale = std::min(viewport()->width() / std::max(fittedArea.width(), 1e-9),
                                     viewport()->height() / std::max(fittedArea.height(), 1e-9));
    const double now = transform().m11();
    const double wanted = std::clamp(now * factor, fitScale * kMinZoom, fitScale * kMaxZoom);
    if (wanted == now)
        return;
    fitted_ = false;
    const QPointF before = mapToScene(viewportPoint.toPoint());
    const ViewportAnchor anchor = transformationAnchor();
    setTransformationAnchor(NoAnchor);
    scale(wanted / now, wanted / now);
    // The scene point under the pointer stays under it.
    const QPointF moved = mapFromScene(before) - viewportPoint;
    setTransformationAnchor(anchor);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(std::lround(moved.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(moved.y())));
    layoutLabels();
}

void CMapView::layoutLabels()
{
    const QFontMetricsF metrics(mapLabelFont());
    std::vector<LabelRequest> requests;
    std::vector<CMapMarkItem*> labelled;
    const QTransform& t = transform();
    for (CMapMarkItem* item : marks_) {
        if (item->mark().label.empty())
            continue;
        const QPointF at = t.map(item->pos());
        const QString text = QString::fromStdString(item->mark().label);
        requests.push_back({at.x(), at.y(), metrics.horizontalAdvance(text) + 2, metrics.height(), item->radius() + 3,
                            item->mark().rank, item->radius()});
        labelled.push_back(item);
    }
    const std::vector<std::optional<LabelBox>> boxes = placeLabels(requests);
    for (std::size_t i = 0; i < labelled.size(); ++i) {
        if (!boxes[i]) {
            labelled[i]->setLabelBox(std::nullopt);
            continue;
        }
        const LabelBox& box = *boxes[i];
        labelled[i]->setLabelBox(QRectF(box.left - requests[i].x, box.top - requests[i].y, box.width, box.height));
    }
}

CMapMarkItem* CMapView::markAt(const QPoint& viewportPoint) const
{
    for (QGraphicsItem* item : items(viewportPoint))
        if (auto* mark = dynamic_cast<CMapMarkItem*>(item))
            return mark;
    return nullptr;
}

void CMapView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomAt(std::pow(1.25, steps), event->position());
    event->accept();
}

void CMapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (CMapMarkItem* item = markAt(event->position().toPoint())) {
        const MapMark mark = item->mark(); // what it leads to may draw another map over the item
        emit markActivated(mark);
        event->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void CMapView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (fitted_)
        fit();
}
