/*
 * Turns two numeric columns of a list into points and fits a straight line through them.
 * plotPoints reads the cells as shown and keeps those that cellNumber accepts, with their row and
 * name. fitLine works on such points alone and marks the outliers by the points' positions, so the
 * two vectors must stay in step.
 */
#include "views/plot_points.h"

#include "views/list_ctrl.h"

#include <charconv>
#include <cmath>

std::optional<double> cellNumber(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12 s" is refused. The finite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<PlotPoint> plotPoints(CFLListCtrl& list, const std::vector<std::size_t>& rows, int xColumn, int yColumn)
{
    std::vector<PlotPoint> points;
    if (!list.isNumericColumn(xColumn) || !list.isNumericColumn(yColumn))
        return points;
    points.reserve(rows.size());
    for (std::size_t row : rows) {
        if (row >= list.rowCount())
            continue;
        const std::optional<double> x = cellNumber(list.cellText(row, xColumn));
        const std::optional<double> y = cellNumber(list.cellText(row, yColumn));
        if (x && y)
            points.push_back({*x, *y, row, list.cellText(row, CFLListCtrl::NameColumn)});
    }
    return points;
}

PlotFit fitLine(const std::vector<PlotPoint>& points)
{
    PlotFit fit;
    fit.outlier.assign(points.size(), false);
    const auto n = static_cast<double>(points.size());
    if (points.size() < 2)
        return fit;
    double meanX = 0;
    double meanY = 0;
    for (const PlotPoint& p : points) {
        meanX += p.x / n;
        meanY += p.y / n;
    }
    double sxy = 0;
    double sxx = 0;
    for (const PlotPoint& p : points) {
        sxy += (p.x - meanX) * (p.y - meanY);
        sxx += (p.x - meanX) * (p.x - meanX);
    }
    // With every x the same there is no slope, and the division below would be by zero.
    if (sxx == 0)
        return fit;
    const double slope = sxy / sxx;
    fit.slope = slope;
    // The line passes through the means: (0,0), (1,2) and (2,4) give a slope of 4 / 2 = 2 and an
    // intercept of 2 - 2 * 1 = 0.
    fit.intercept = meanY - slope * meanX;
    double squares = 0;
    for (const PlotPoint& p : points) {
        const double residual = p.y - (fit.intercept + slope * p.x);
        squares += residual * residual;
    }
    const double deviation = std::sqrt(squares / n);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double residual = points[i].y - (fit.intercept + slope * points[i].x);
        // The limit itself is no outlier: with a deviation of 1.5 a residual of 3 stays in and 3.1
        // is marked. A perfect fit, with deviation 0, marks nothing.
        fit.outlier[i] = deviation > 0 && std::abs(residual) > 2 * deviation;
    }
    return fit;
}
