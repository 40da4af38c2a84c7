/*
 * Gives marks their symbols, click areas and labels, and supplies the pens, arrowhead and font
 * that the view and the legend share. An item draws around its own origin, the mark's centre, in
 * pixels. The bounding box, the click shape and the painting all start from radius(), so a new
 * size belongs there. A label shows only while setLabelBox() has given it a box, which the view
 * works out again after each zoom.
 */
#include "browser/map_items.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kHighlight(230, 120, 20);
const QColor kDestination(190, 30, 150);

QColor colourOf(const MapMark& mark)
{
    // Tested before highlighted, so a mark with both flags takes the destination's colour.
    if (mark.destination)
        return kDestination;
    if (mark.highlighted)
        return kHighlight;
    switch (mark.kind) {
    case MarkKind::System:
        return {60, 110, 170};
    case MarkKind::Sun:
        return {240, 200, 40};
    case MarkKind::Planet:
        return {90, 140, 160};
    case MarkKind::Base:
        return {40, 150, 70};
    case MarkKind::Gate:
        return mark.locked ? QColor(200, 30, 30) : QColor(120, 60, 170);
    case MarkKind::Hole:
        return {150, 90, 40};
    case MarkKind::LaneRing:
        return {110, 150, 200};
    case MarkKind::Object:
        return {150, 150, 150};
    }
    return Qt::black;
}

} // namespace

QPen mapLinePen(LineKind kind)
{
    QPen pen;
    switch (kind) {
    case LineKind::Gate:
        pen = QPen(QColor(120, 60, 170), 1.5);
        break;
    case LineKind::LockedGate:
        pen = QPen(QColor(200, 30, 30), 1.5, Qt::DashDotLine);
        break;
    case LineKind::OneWayGate:
        pen = QPen(kMapOneWayColour, 1.5);
        break;
    case LineKind::Hole:
        pen = QPen(QColor(150, 90, 40), 1.5, Qt::DashLine);
        break;
    case LineKind::Lane:
        pen = QPen(QColor(110, 150, 200), 2);
        break;
    case LineKind::Route:
        pen = QPen(QColor(230, 120, 20, 190), 5, Qt::SolidLine, Qt::RoundCap);
        break;
    }
    // A cosmetic pen keeps its width in pixels; otherwise the view's scale would thicken the lines
    // with the zoom.
    pen.setCosmetic(true);
    return pen;
}

// The tip lies at x = 7 and the back edge at x = -6, so the origin is inside the head and a
// rotation turns it about that point.
QPolygonF mapArrowHead() { return QPolygonF({{7, 0}, {-6, -5.5}, {-6, 5.5}}); }

QFont mapLabelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// label_ reads mark_, not the parameter, which has been moved from by then; this relies on mark_
// being declared before label_.
CMapMarkItem::CMapMarkItem(MapMark mark, const QPointF& at, const QFont& font)
    : mark_(std::move(mark)), font_(font), label_(QString::fromStdString(mark_.label))
{
    setFlag(ItemIgnoresTransformations);
    setPos(at);
    // The view puts its lines at 0 to 0.5, so every mark covers them; a highlighted mark of any
    // kind lies above the others.
    setZValue(mark_.highlighted ? 3 : mark_.kind == MarkKind::LaneRing || mark_.kind == MarkKind::Object ? 1
                                                                                                         : 2);
    setToolTip(QString::fromStdString(mark_.nickname));
}

double CMapMarkItem::radius() const
{
    switch (mark_.kind) {
    case MarkKind::System:
        return mark_.highlighted ? 8 : 6;
    case MarkKind::Sun:
        return 9;
    case MarkKind::Planet:
        return 7;
    case MarkKind::Base:
    case MarkKind::Gate:
    case MarkKind::Hole:
        return mark_.highlighted ? 7 : 5;
    case MarkKind::LaneRing:
        return 2.5;
    case MarkKind::Object:
        return 1.5;
    }
    return 3;
}

void CMapMarkItem::setLabelBox(const std::optional<QRectF>& box)
{
    // A new layout that leaves the label where it was costs no repaint.
    if (box == labelBox_)
        return;
    // Must come before labelBox_ changes, because boundingRect() depends on it and the scene has
    // to learn of the change while the old box still holds.
    prepareGeometryChange();
    labelBox_ = box;
    update();
}

QRectF CMapMarkItem::boundingRect() const
{
    const double r = radius() + 3; // the highlight's ring
    QRectF box(-r, -r, 2 * r, 2 * r);
    return labelBox_ ? box.united(*labelBox_) : box;
}

// An object of radius 1.5 takes clicks up to max(1.5, 4) + 2 = 6 pixels away, a highlighted system
// of radius 8 up to 10.
QPainterPath CMapMarkItem::shape() const
{
    // Clicks take the symbol with a margin, not the label.
    const double r = std::max(radius(), 4.0) + 2;
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), r, r);
    return path;
}

// Uses neither the option nor the widget, which lets the legend pass null for both. Pen and brush
// are left changed, so a caller that goes on drawing has to save the painter.
void CMapMarkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double r = radius();
    const QColor colour = colourOf(mark_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour.darker(150), 1));
    painter->setBrush(colour);
    switch (mark_.kind) {
    case MarkKind::Base:
        painter->drawRect(QRectF(-r, -r, 2 * r, 2 * r));
        break;
    case MarkKind::Gate: {
        const QPointF diamond[] = {{0, -r}, {r, 0}, {0, r}, {-r, 0}};
        painter->drawPolygon(diamond, 4);
        // The cross ends on the diamond's edges: with r = 5 its corners are at 2.5, 2.5, where x +
        // y = 5.
        if (mark_.locked) {
            painter->setPen(QPen(Qt::white, 1.5));
            painter->drawLine(QPointF(-r / 2, -r / 2), QPointF(r / 2, r / 2));
            painter->drawLine(QPointF(-r / 2, r / 2), QPointF(r / 2, -r / 2));
        }
        break;
    }
    case MarkKind::Hole:
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(colour, 2.5));
        painter->drawEllipse(QPointF(0, 0), r, r);
        break;
    default:
        painter->drawEllipse(QPointF(0, 0), r, r);
        break;
    }
    if (mark_.dangling) {
        painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QPointF(0, 0), r + 3, r + 3);
    }
    // Same radius as the dashed ring and drawn after it, so the solid ring covers the dashes of a
    // mark that has both.
    if (mark_.highlighted) {
        painter->setPen(QPen(mark_.destination ? kDestination : kHighlight, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QPointF(0, 0), r + 3, r + 3);
    }
    if (labelBox_) {
        QColor patch = kMapPaper;
        patch.setAlpha(210);
        painter->fillRect(*labelBox_, patch);
        painter->setFont(font_);
        painter->setPen(mark_.highlighted ? colourOf(mark_).darker(130) : QColor(30, 30, 30));
        painter->drawText(*labelBox_, Qt::AlignCenter | Qt::TextSingleLine, label_);
    }
}
