#pragma once
#include "maps/map_scene.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QPen>
#include <QPolygonF>

#include <optional>

// A mark of a map with its label, drawn at a fixed size in pixels whatever the zoom. Where its
// label goes (or whether it shows) is set from outside, as the labels of all marks are laid out
// together.
class CMapMarkItem : public QGraphicsItem {
public:
    // at: its place in the scene, which the view chooses.
    CMapMarkItem(MapMark mark, const QPointF& at, const QFont& font);

    const MapMark& mark() const { return mark_; }
    // Half the symbol's size, in pixels: labels keep that far from the centre.
    double radius() const;
    // The label's box relative to the mark's centre, in pixels; nothing hides it.
    void setLabelBox(const std::optional<QRectF>& box);
    const std::optional<QRectF>& labelBox() const { return labelBox_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    MapMark mark_;
    QFont font_;
    QString label_;
    std::optional<QRectF> labelBox_;
};

// The map's font for labels: one pixel size, so that a drawing does not follow the screen's
// settings and the same data give the same picture.
QFont mapLabelFont();
// How a map draws its lines: colour, width and dashes by kind, the same in pixels at any zoom.
QPen mapLinePen(LineKind kind);
// A one-way line's colour, and its arrowhead in pixels, pointing right from the origin.
inline const QColor kMapOneWayColour(200, 90, 150);
QPolygonF mapArrowHead();
// The paper the maps are drawn on; labels lie on a patch of it so that lines do not cross their text.
inline const QColor kMapPaper(250, 250, 246);
