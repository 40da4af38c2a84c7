// Times what modders do on an install: a filter typed into the biggest list (per keystroke, the
// first one reading every cell), Find Everything (the first search reading every infocard, then
// the next ones) and Plot Columns on the biggest list with two numeric columns (from the window's
// making to the chart's first paint). Usage: list-tools-timing INSTALL [ROUNDS]
#include "browser/list_filter.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/plot_chart.h"
#include "browser/plot_window.h"
#include "first_paint.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "views/list_catalog.h"
#include "views/record_search.h"
#include "views/tools_sources.h"

#include <QChartView>
#include <QComboBox>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double msSince(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: list-tools-timing INSTALL [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    CGameData store;
    CTools tools(store);
    const auto names = makeNameSource(tools);
    const auto infocards = makeInfocardSource(tools);
    if (!tools.Load(argv[1], true)) {
        std::fprintf(stderr, "list-tools-timing: the load failed\n");
        return 1;
    }
    CViewLists lists(store, *names);
    lists.Init();
    lists.Load();

    // The filter: the biggest master list, a nickname-like text typed one key at a time.
    ListId biggest = kMasterListIds[0];
    for (ListId id : kMasterListIds)
        if (lists.list(id).rowCount() > lists.list(biggest).rowCount())
            biggest = id;
    CListModel model(lists.list(biggest));
    const QString typed = QStringLiteral("gun042");
    std::vector<double> first, next, cleared;
    for (int round = 0; round < rounds; ++round) {
        CListFilter filter;
        filter.setSourceModel(&model);
        for (int keys = 1; keys <= typed.size(); ++keys) {
            QElapsedTimer timer;
            timer.start();
            filter.setText(typed.left(keys));
            volatile int shown = filter.rowCount();
            (void)shown;
            (keys == 1 ? first : next).push_back(msSince(timer));
        }
        QElapsedTimer timer;
        timer.start();
        filter.setText(QString());
        volatile int shown = filter.rowCount();
        (void)shown;
        cleared.push_back(msSince(timer));
    }
    std::printf("filter: %s, %zu rows x %d columns; ms per keystroke (median of %d rounds): first %.2f, next %.2f, "
                "cleared %.2f\n",
                listName(biggest), lists.list(biggest).rowCount(), lists.list(biggest).columnCount(), rounds,
                median(first), median(next), median(cleared));

    // Find Everything: names and nicknames taken, infocards read once, then searches.
    std::vector<double> collect, read, search;
    std::size_t hits = 0;
    for (int round = 0; round < rounds; ++round) {
        CRecordSearch finder;
        QElapsedTimer timer;
        timer.start();
        finder.collect(lists);
        collect.push_back(msSince(timer));
        timer.restart();
        finder.readTexts(*infocards);
        read.push_back(msSince(timer));
        for (const char* text : {"gun04", "credits change", "zzzz"}) {
            timer.restart();
            hits += finder.find(text).size();
            search.push_back(msSince(timer));
        }
    }
    CRecordSearch finder;
    finder.collect(lists);
    std::printf("search: %zu records, %zu hits; ms (median of %d rounds): first search %.1f (names %.1f + "
                "infocards %.1f), next search %.2f\n",
                finder.recordCount(), hits / rounds, rounds, median(collect) + median(read) + median(search), median(collect),
                median(read), median(search));

    // Plot Columns with the columns it starts with, every row shown.
    ListId plotted = ListId::Bases;
    std::size_t plottedRows = 0;
    for (ListId id : kMasterListIds) {
        const CFLListCtrl& list = lists.list(id);
        int numeric = 0;
        for (int c = 0; c < list.columnCount(); ++c)
            numeric += list.isNumericColumn(c);
        if (numeric >= 2 && list.rowCount() > plottedRows) {
            plotted = id;
            plottedRows = list.rowCount();
        }
    }
    CListModel plotModel(lists.list(plotted));
    CFLListView view(plotModel);
    std::vector<double> plots;
    QString axes;
    std::size_t points = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        CPlotWindow plot(view, QString::fromLatin1(listName(plotted)), nullptr);
        plots.push_back(firstPaint(plot, *plot.chartView()->viewport(), timer));
        axes = plot.yChooser()->currentText() + QStringLiteral(" against ") + plot.xChooser()->currentText();
        points = plot.chart().points().size();
    }
    std::printf("plot: %s, %s, %zu points; ms to the first paint (median of %d rounds): %.1f\n", listName(plotted),
                axes.toUtf8().constData(), points, rounds, median(plots));
    return 0;
}
