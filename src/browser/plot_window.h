#pragma once
#include "browser/table_export.h"

#include <QDialog>

#include <functional>

class CFLListView;
class CPlotChart;
class QChartView;
class QComboBox;

// "Plot Columns": a scatter plot of two numeric columns of a list, one point per row its filter
// shows, with the least-squares line and the outliers marked. Hovering a point shows its row's
// name, clicking it selects the row. It follows the list: a filter, a sort or a reload plots anew.
class CPlotWindow : public QDialog {
    Q_OBJECT
public:
    CPlotWindow(CFLListView& list, const QString& listTitle, QWidget* parent);

    QComboBox* xChooser() const { return x_; }
    QComboBox* yChooser() const { return y_; }
    CPlotChart& chart() const { return *chart_; }
    QChartView* chartView() const { return chartView_; }
    // Plots the list's columns x and y, when both are numeric.
    void setColumns(int x, int y);
    // Reads the points again from the list as it is shown.
    void refresh();
    // "Export...": asks for a file and writes the plot as PNG.
    void OnExport();
    bool exportTo(const QString& path);
    // Asks for the file an export writes; an empty text cancels.
    std::function<QString(const QString& suggested)> exportPicker;
    // Says why an export failed.
    BoxPresenter presentBox;

signals:
    // The plot was drawn anew.
    void plotted();

private:
    // The numeric columns of the list in the two choosers, keeping the chosen ones where they stay.
    void fillChoosers();
    // Rings the point of the list's selected row.
    void ringSelection();

    CFLListView& list_;
    QString listTitle_;
    QComboBox* x_;
    QComboBox* y_;
    CPlotChart* chart_;
    QChartView* chartView_;
    bool refreshPending_ = false;
};
