#pragma once
#include "views/plot_points.h"

#include <QChart>
#include <QString>

#include <vector>

class QScatterSeries;

// A scatter plot of two columns of a list: one point per row, the least-squares line and the
// points more than two standard deviations from it (the balance outliers) marked. The window and
// the export without a window draw the same chart.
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

signals:
    void pointHovered(const PlotPoint& point, bool entered);
    void pointClicked(const PlotPoint& point);

private:
    void connectSeries(QScatterSeries* series);

    std::vector<PlotPoint> points_;
    PlotFit fit_;
};

// "guns: Hull DPS against Price".
QString plotTitle(const QString& list, const QString& xTitle, const QString& yTitle);
