/*
 * Builds a scatter chart from a set of points, with a fitted line, the outliers in a series of
 * their own and a ring round the selected row. setPoints() tears down series, labels and axes and
 * builds them again. The labels point into points_, so both have to be replaced together. Label
 * positions depend on the plot area and are worked out again when it changes. Hovers and clicks
 * arrive as plot values, which pointAt() turns back into points.
 */
#include "browser/plot_chart.h"

#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

CPlotChart::CPlotChart()
{
    legend()->setAlignment(Qt::AlignBottom);
    setAnimationOptions(QChart::NoAnimation);
    // The labels are items of the chart and not of a series, so they would stay behind when the
    // plot area moves.
    connect(this, &QChart::plotAreaChanged, this, &CPlotChart::placeLabels);
}

// The signals hand out a reference into points_, which is good until the next setPoints(); a
// receiver that needs the point longer has to copy it.
void CPlotChart::connectSeries(QScatterSeries* series)
{
    connect(series, &QScatterSeries::hovered, this, [this](const QPointF& value, bool entered) {
        if (const PlotPoint* point = pointAt(value))
            emit pointHovered(*point, entered);
    });
    connect(series, &QScatterSeries::clicked, this, [this](const QPointF& value) {
        if (const PlotPoint* point = pointAt(value))
            emit pointClicked(*point);
    });
}

namespace {

// Ticks at round numbers (multiples of 1, 2 or 5 times a power of ten, four to eight of them)
// whatever the axis's range, labelled without trailing zeros.
void setRoundTicks(QValueAxis& axis)
{
    // Needs max above min, or the logarithm has no finite value. For -5 to 105 wanted is 13.75 and
    // power 10; 10 is too small, so step becomes 20, and the larger factors are passed over
    // because 20 is no longer below wanted.
    const double wanted = (axis.max() - axis.min()) / 8;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double step = power;
    for (const double factor : {2.0, 5.0, 10.0})
        if (step < wanted)
            step = power * factor;
    axis.setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, the ticks fall on multiples of step and not on the axis's ends: -5 to 105
    // gets 0, 20, 40, 60, 80 and 100.
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
    axis.setLabelFormat(QStringLiteral("%.10g"));
}

} // namespace

void CPlotChart::setPoints(std::vector<PlotPoint> points, const QString& xTitle, const QString& yTitle)
{
    removeAllSeries();
    // removeAllSeries() has deleted the series this pointed to.
    selected_ = nullptr;
    // Goes before points_ is replaced, since the labels' pointers lead into the old points.
    for (const auto& [point, label] : labels_)
        delete label;
    labels_.clear();
    // The chart gives up a removed axis; it is ours to delete.
    for (QAbstractAxis* axis : axes()) {
        removeAxis(axis);
        delete axis;
    }
    points_ = std::move(points);
    fit_ = fitLine(points_);

    auto* rows = new QScatterSeries;
    rows->setName(QStringLiteral("Rows"));
    rows->setMarkerSize(8);
    auto* outliers = new QScatterSeries;
    outliers->setName(QStringLiteral("More than two standard deviations from the line"));
    outliers->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    outliers->setMarkerSize(11);
    outliers->setColor(QColor(200, 40, 40));
    // fit_.outlier runs parallel to points_: one flag per point, in the same order.
    for (std::size_t i = 0; i < points_.size(); ++i)
        (fit_.outlier[i] ? outliers : rows)->append(points_[i].x, points_[i].y);
    addSeries(rows);
    addSeries(outliers);
    connectSeries(rows);
    connectSeries(outliers);

    auto* x = new QValueAxis;
    x->setTitleText(xTitle);
    auto* y = new QValueAxis;
    y->setTitleText(yTitle);
    addAxis(x, Qt::AlignBottom);
    addAxis(y, Qt::AlignLeft);
    selected_ = new QScatterSeries;
    selected_->setName(QStringLiteral("Selected row"));
    // Wide enough to ring marks of 8 and 11 without hiding them, as the fill is transparent.
    selected_->setMarkerSize(18);
    selected_->setColor(Qt::transparent);
    selected_->setBorderColor(QColor(230, 120, 20));
    selected_->setPen(QPen(QColor(230, 120, 20), 3));
    addSeries(selected_);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(rows), static_cast<QAbstractSeries*>(outliers), static_cast<QAbstractSeries*>(selected_)}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The new ring series starts empty, so the row remembered from before is ringed again among
    // the new points.
    setSelectedRow(selectedRow_);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (!fit_.outlier[i])
            continue;
        auto* label = new QGraphicsSimpleTextItem(QString::fromStdString(points_[i].name), this);
        label->setBrush(QColor(200, 40, 40));
        // The address stays good because points_ is not resized until the next setPoints(), which
        // drops the labels first.
        labels_.emplace_back(&points_[i], label);
    }
    // Without points minmax_element() returns end iterators, which must not be dereferenced.
    if (points_.empty())
        return;
    const auto [minX, maxX] = std::minmax_element(points_.begin(), points_.end(),
                                                  [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(points_.begin(), points_.end(),
                                                  [](const PlotPoint& a, const PlotPoint& b) { return a.y < b.y; });
    // A margin around the points, so that none sits on an axis.
    const double dx = maxX->x > minX->x ? (maxX->x - minX->x) * 0.05 : 1;
    // Equal values have no spread to take a margin from, so 1 is used: all at 7 gives 6 to 8, a
    // range that setRoundTicks() can divide.
    const double dy = maxY->y > minY->y ? (maxY->y - minY->y) * 0.05 : 1;
    x->setRange(minX->x - dx, maxX->x + dx);
    y->setRange(minY->y - dy, maxY->y + dy);
    setRoundTicks(*x);
    setRoundTicks(*y);
    if (fit_.slope) {
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("Least squares"));
        // Two ends make the line, and they reach across the margins to the edges of the plot.
        for (const double at : {minX->x - dx, maxX->x + dx})
            line->append(at, fit_.intercept + *fit_.slope * at);
        addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    // Setting the ranges moves the points even where the plot area keeps its size and sends no
    // signal, so the labels are placed here as well.
    placeLabels();
}

void CPlotChart::placeLabels()
{
    for (const auto& [point, label] : labels_) {
        // The ring series is attached to both axes, so it serves for the mapping even while it is
        // empty.
        const QPointF at = mapToPosition(QPointF(point->x, point->y), selected_);
        // Beside the mark, and kept inside the plot area at its right edge.
        QPointF place = at + QPointF(8, -label->boundingRect().height() / 2);
        // A mark at 480 with a label 60 wide and the plot ending at 500: 488 + 60 passes the edge,
        // so the label goes to the left, at 412.
        if (place.x() + label->boundingRect().width() > plotArea().right())
            place.setX(at.x() - 8 - label->boundingRect().width());
        label->setPos(place);
    }
}

void CPlotChart::setSelectedRow(std::optional<std::size_t> row)
{
    // Remembered even before there is a series, so that setPoints() can ring it later.
    selectedRow_ = row;
    if (!selected_)
        return;
    selected_->clear();
    if (!row)
        return;
    // A row is a number in the list and not an index into points_, so it has to be searched for.
    for (const PlotPoint& point : points_)
        if (point.row == *row)
            selected_->append(point.x, point.y);
}

QStringList CPlotChart::outlierLabels() const
{
    QStringList texts;
    for (const auto& [point, label] : labels_)
        texts.push_back(label->text());
    return texts;
}

const PlotPoint* CPlotChart::pointAt(const QPointF& value) const
{
    // The series hand back the value they were given: the nearest point is the one meant.
    const PlotPoint* nearest = nullptr;
    double best = 0;
    for (const PlotPoint& point : points_) {
        // Units of the two axes are added unscaled, which does no harm when the value is a point's
        // own: its distance is 0. Of points at one place the first is returned.
        const double distance = std::abs(point.x - value.x()) + std::abs(point.y - value.y());
        if (!nearest || distance < best) {
            nearest = &point;
            best = distance;
        }
    }
    return nearest;
}

QString plotTitle(const QString& list, const QString& xTitle, const QString& yTitle)
{
    return QStringLiteral("%1: %2 against %3").arg(list, yTitle, xTitle);
}
