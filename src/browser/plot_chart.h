#pragma once
#include "views/plot_points.h"

#include <QChart>
#include <QString>

#include <optional>
#include <vector>

class QGraphicsSimpleTextItem;
class QScatterSeries;

// A scatter plot of two columns of a list: one point per row, the least-squares line and the
// points more than two standard deviations from it (the balance outliers) marked and named, and
// the selected row's point ringed. The window and the export without a window draw the same chart.
class CPlotChart : public QChart {
    Q_OBJECT
public:
    CPlotChart();

    // Shows points, with the axes titled xTitle and yTitle.
    void setPoints(std::vector<PlotPoint> points, const QString& xTitle, const QString& yTitle);
    const std::vector<PlotPoint>& points() const { return points_; }
    const PlotFit& fit() const { return fit_; }
    // The point shown at a position of the plot's values; null for none.
    const PlotPoint* pointAt(const QPointF& value) const;
    // Rings the point of a list's row (none: no ring; a row without a point has none).
    void setSelectedRow(std::optional<std::size_t> row);
    // The texts beside the outliers, in the order of the points.
    QStringList outlierLabels() const;

signals:
    void pointHovered(const PlotPoint& point, bool entered);
    void pointClicked(const PlotPoint& point);

private:
    void connectSeries(QScatterSeries* series);
    // The outliers' names beside their points, wherever the plot area is now.
    void placeLabels();

    std::vector<PlotPoint> points_;
    PlotFit fit_;
    QScatterSeries* selected_ = nullptr;
    std::optional<std::size_t> selectedRow_;
    std::vector<std::pair<const PlotPoint*, QGraphicsSimpleTextItem*>> labels_;
};

// "guns: Hull DPS against Price".
QString plotTitle(const QString& list, const QString& xTitle, const QString& yTitle);
