#pragma once
#include "maps/map_scene.h"

#include <QGraphicsView>

#include <vector>

class CMapMarkItem;

// Draws a map: its lines and marks in a graphics scene. The wheel zooms around the pointer, a
// drag pans, fit() shows the whole map; labels are laid out again at each zoom so that none
// overlaps another (the less important go first). A double click on a mark says which.
class CMapView : public QGraphicsView {
    Q_OBJECT
public:
    explicit CMapView(QWidget* parent = nullptr);

    // Draws scene in place of what was drawn, fitted to the view.
    void setMap(const MapScene& scene);
    // Shows the whole map.
    void fit();
    // Zooms by factor around a point of the viewport.
    void zoomAt(double factor, const QPointF& viewportPoint);
    const std::vector<CMapMarkItem*>& markItems() const { return marks_; }
    // The mark drawn at a point of the viewport; null for none.
    CMapMarkItem* markAt(const QPoint& viewportPoint) const;

signals:
    void markActivated(const MapMark& mark);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();
    void addArrow(const QPainterPath& path);

    QGraphicsScene scene_;
    QRectF mapRect_; // what fit() shows
    std::vector<CMapMarkItem*> marks_;
    bool fitted_ = true; // the user has not zoomed since the map was drawn: a resize fits again
};
