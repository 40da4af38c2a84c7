/*
 * Draws the plot of two columns of a master list without a visible window and writes it through
 * exportPicture(). The list and both columns are resolved and checked before a chart is made, so a
 * bad name is refused early. All rows of the list then go into a chart whose view is laid out off
 * screen.
 */
#include "browser/plot_export.h"

#include "browser/picture_export.h"
#include "browser/plot_chart.h"
#include "views/view_lists.h"

#include <QChartView>
#include <QCoreApplication>

namespace {

constexpr QSize kPlotSize(900, 600);

// Returns the first column with exactly this title, or -1.
int columnTitled(const CFLListCtrl& list, const QString& title)
{
    for (int c = 0; c < list.columnCount(); ++c)
        if (QString::fromStdString(list.columns()[c].title) == title)
            return c;
    return -1;
}

} // namespace

ExportResult exportListPlot(CGameData& store, INameSource& names, const QString& list, const QString& xTitle,
                            const QString& yTitle, const QString& file, QString& error)
{
    const std::optional<ListId> id = listNamed(list.toStdString());
    if (!id || !isUpperList(*id)) {
        error = QStringLiteral("%1 is not a master list").arg(list);
        return ExportResult::Refused;
    }
    CViewLists lists(store, names);
    CFLListCtrl& shown = lists.list(*id);
    shown.setExtraColumns(true);
    shown.Init();
    shown.Load();
    const int x = columnTitled(shown, xTitle);
    const int y = columnTitled(shown, yTitle);
    // The test for -1 comes first, so isNumericColumn() is not asked about a column that was not
    // found.
    for (const auto& [column, title] : {std::pair(x, xTitle), std::pair(y, yTitle)})
        if (column < 0 || !shown.isNumericColumn(column)) {
            error = QStringLiteral("%1 has no column of numbers titled \"%2\"").arg(list, title);
            return ExportResult::Refused;
        }
    // No filter applies here: the row numbers are simply 0, 1, 2 and so on.
    std::vector<std::size_t> rows(shown.rowCount());
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = row;
    auto* chart = new CPlotChart;
    chart->setPoints(plotPoints(shown, rows, x, y), xTitle, yTitle);
    chart->setTitle(plotTitle(list, xTitle, yTitle));
    QChartView view(chart); // owns the chart
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(kPlotSize);
    // The chart takes the view's size only once the view is laid out.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    // Delivers the pending events that lay out the chart; rendered sooner, it might not yet fill
    // the view.
    QCoreApplication::processEvents();
    return exportPicture(view, view.chart()->title(), file, error);
}
