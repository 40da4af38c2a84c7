#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CFLListCtrl;

// One row of a list as a point of a scatter plot: its two numeric cells and its name.
struct PlotPoint {
    double x;
    double y;
    std::size_t row; // the list's row
    std::string name;
};

// The points of the given rows of a list for two of its columns, in the order of rows; a row with
// a blank or non-numeric cell in either column has no point.
std::vector<PlotPoint> plotPoints(CFLListCtrl& list, const std::vector<std::size_t>& rows, int xColumn, int yColumn);

// The least-squares line through the points, and which points lie more than two standard
// deviations of the residuals from it (the balance outliers). No line for fewer than two points
// or when every x is the same.
struct PlotFit {
    std::optional<double> slope;
    double intercept = 0;
    std::vector<bool> outlier; // per point
};
PlotFit fitLine(const std::vector<PlotPoint>& points);

// The number a cell shows; nothing for a blank or a text.
std::optional<double> cellNumber(const std::string& text);
