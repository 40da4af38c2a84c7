/*
 * Checks the scatter plot of two list columns at three levels: in a running browser, where it
 * follows the list's filter and selection; as a bare chart given points directly; and through the
 * program run as a separate process that writes a picture. Each plotted point carries the row it
 * came from, which is how a click on the chart finds its way back to the list. In the browser a
 * filter change reaches the plot later, so the test waits for the window's plotted signal before
 * it reads the points again.
 */
#include "plot_test.h"

#include "browser/filter_edit.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/main_frame.h"
#include "browser/plot_chart.h"
#include "browser/plot_window.h"
#include "browser_fixture.h"
#include "sample_session.h"
#include "views/gun_list.h"
#include "views/plot_points.h"

#include <QChartView>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QProcess>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <optional>

void PlotTest::init()
{
    // Held from here until cleanup, which QtTest runs after each test function, also one left
    // early by a failed check.
    showBlank_.emplace(true);
    QVERIFY(sampleSession().loaded);
}

void PlotTest::cleanup() { showBlank_.reset(); }

void PlotTest::plotFollowsTheListAndSelectsItsRows()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    view.selectTab(TabGuns);
    view.listView(ListId::Guns).setFocus();
    // Focus may arrive only once events are processed. It is awaited because OnPlotColumns is not
    // told which list to plot.
    QTRY_COMPARE(view.focusedList(), ListId::Guns);
    CPlotWindow* plot = b.app.frame()->OnPlotColumns();
    QVERIFY(plot->isVisible());
    plot->setColumns(CFLGunLst::Price, CFLGunLst::HullDamage);
    // One point per row shown, at the numbers the cells show.
    const auto expected = [&] {
        std::vector<std::pair<double, double>> points;
        CFLListView& list = view.listView(ListId::Guns);
        for (int r = 0; r < list.filter().rowCount(); ++r) {
            // The loop counts rows of the filtered view while cellText takes rows of the list,
            // hence the mapping.
            const auto row = static_cast<std::size_t>(list.listRow(r));
            CFLListCtrl& guns = list.listModel().list();
            // Dereferencing is fine only because the sample's guns show a number in both columns;
            // a cell without one would leave nothing to dereference.
            points.emplace_back(*cellNumber(guns.cellText(row, CFLGunLst::Price)),
                                *cellNumber(guns.cellText(row, CFLGunLst::HullDamage)));
        }
        return points;
    };
    const auto plotted = [&] {
        std::vector<std::pair<double, double>> points;
        for (const PlotPoint& p : plot->chart().points())
            points.emplace_back(p.x, p.y);
        return points;
    };
    // The count comes first, as two empty lists of points would compare equal.
    QCOMPARE(plotted().size(), std::size_t(3));
    QCOMPARE(plotted(), expected());
    QCOMPARE(plot->chart().axes(Qt::Horizontal).front()->titleText(), QStringLiteral("Price"));

    // The filter takes points away.
    QSignalSpy replotted(plot, &CPlotWindow::plotted);
    view.filterEdit(ListId::Guns).setText(QStringLiteral("turret"));
    QVERIFY(replotted.wait(5000));
    QCOMPARE(plotted().size(), std::size_t(1));
    QCOMPARE(plotted(), expected());
    view.filterEdit(ListId::Guns).clear();
    // Waits for the full plot to return; otherwise the point picked next would come from the
    // filtered one.
    QVERIFY(replotted.wait(5000));

    // A click on a point selects its row.
    const PlotPoint target = plot->chart().points().back();
    auto* series = qobject_cast<QScatterSeries*>(plot->chart().series().front());
    QVERIFY(series);
    // Emitting the series' own signal takes the path of a real click without depending on where
    // the point lies in pixels.
    emit series->clicked(QPointF(target.x, target.y));
    QCOMPARE(view.listView(ListId::Guns).selectedRow(), int(target.row));
    // The selected row's point is ringed, and stays so when the plot is drawn again.
    const auto ringed = [&]() -> std::optional<QPointF> {
        for (QAbstractSeries* s : plot->chart().series())
            if (s->name() == QStringLiteral("Selected row")) {
                const auto* ring = static_cast<QScatterSeries*>(s);
                // A ring series without a point counts as no ring, so the helper does not depend
                // on whether deselecting removes the series or only empties it.
                return ring->count() == 1 ? std::optional(ring->at(0)) : std::nullopt;
            }
        return std::nullopt;
    };
    QVERIFY(ringed() == QPointF(target.x, target.y));
    // Draws everything again with the selection unchanged, so the ring has to be put back from the
    // list's selection.
    plot->refresh();
    QVERIFY(ringed() == QPointF(target.x, target.y));
    view.listView(ListId::Guns).selectionModel()->clearSelection();
    QVERIFY(ringed() == std::nullopt);

    QTemporaryDir out;
    QVERIFY(plot->exportTo(out.filePath(QStringLiteral("plot.png"))));
    QVERIFY(!QImage(out.filePath(QStringLiteral("plot.png"))).isNull());
}

void PlotTest::plotAxesHoldThePointsWithTicksAtRoundNumbers()
{
    struct Case {
        std::vector<std::pair<double, double>> points;
        double xStep, yStep;
    };
    // In the first three cases the step is a fifth of the span, taken up to 1, 2 or 5 times a
    // power of ten: 3 to 19000 spans 18997, a fifth is about 3799, so the step is 5000; -20 to -10
    // spans 10, so the step is 2.
    const Case cases[] = {
        {{{0, 3}, {1000, 40}, {50000, 19000}}, 10000, 5000},
        {{{-20, -5}, {-10, -1}}, 2, 1},
        {{{0.01, 0.05}, {0.02, 0.051}}, 0.002, 0.0002},
        {{{7, 7}}, 0.5, 0.5}, // one value: an axis around it
    };
    for (const Case& c : cases) {
        CPlotChart chart;
        std::vector<PlotPoint> points;
        // The size before the insertion serves as the row, so the points are numbered 0, 1, 2.
        for (const auto& [x, y] : c.points)
            points.push_back({x, y, points.size(), "row"});
        chart.setPoints(points, QStringLiteral("X"), QStringLiteral("Y"));
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            const auto* axis = qobject_cast<const QValueAxis*>(chart.axes(orientation).front());
            QVERIFY(axis);
            QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
            // Dynamic ticks stand at the anchor plus whole multiples of the interval. Anchored at
            // 0 they fall on round numbers wherever the axis begins, such as -18 and -16 for a
            // step of 2.
            QCOMPARE(axis->tickAnchor(), 0.0);
            // QCOMPARE compares doubles with a tolerance, so a computed step such as 0.0002 need
            // not match to the last bit.
            QCOMPARE(axis->tickInterval(), orientation == Qt::Horizontal ? c.xStep : c.yStep);
            // No point on an axis.
            for (const auto& [x, y] : c.points) {
                const double value = orientation == Qt::Horizontal ? x : y;
                // Strict on both sides, so the single value 7 also needs an axis with some width
                // around it.
                QVERIFY(value > axis->min() && value < axis->max());
            }
        }
    }
}

void PlotTest::exportPlotWritesTheSameFileEachTime()
{
    QTemporaryDir out;
    const auto exportTo = [&](const QString& name, const QStringList& columns = {"Price", "Hull DPS"}) {
        QProcess zedrin;
        zedrin.setProcessEnvironment([] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The offscreen platform lets the program draw without a display; the rest of the
            // environment is passed on unchanged.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            return env;
        }());
        zedrin.start(zedrinProgram(), QStringList{"--install", sampleInstall(), "--no-cache", "--export-plot", "guns"} +
                                          columns + QStringList{out.filePath(name)});
        zedrin.waitForFinished(60000);
        return zedrin.exitCode();
    };
    QCOMPARE(exportTo("a.png"), 0);
    QCOMPARE(exportTo("b.png"), 0);
    QCOMPARE(exportTo("plot.svg"), 0);
    const auto bytes = [&](const QString& name) {
        QFile file(out.filePath(name));
        // A file that cannot be opened reads as empty, which is why emptiness is ruled out before
        // the two exports are compared.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QVERIFY(!bytes("a.png").isEmpty());
    QCOMPARE(bytes("a.png"), bytes("b.png"));
    QCOMPARE(QImage(out.filePath("a.png")).size(), QSize(900, 600));
    const QByteArray svg = bytes("plot.svg");
    // Finding the column names in the raw bytes shows that the SVG keeps its titles as text and
    // not as outlines.
    QVERIFY(svg.contains("Hull DPS"));
    QVERIFY(svg.contains("Price"));
    // A column of texts, an unknown column and another extension are refused.
    QCOMPARE(exportTo("c.png", {"Price", "Technology"}), 2);
    QCOMPARE(exportTo("d.png", {"Price", "Nothing"}), 2);
    QCOMPARE(exportTo("e.gif"), 2);
    QVERIFY(!QFile::exists(out.filePath("e.gif")));
}

void PlotTest::outliersAreNamedBesideTheirPoints()
{
    std::vector<PlotPoint> points;
    for (int i = 0; i < 10; ++i)
        points.push_back({double(i), 2.0 * i, std::size_t(i), "row " + std::to_string(i)});
    // The ten other points lie on y = 2x, which gives 10 at x = 5; this one, at 40, stands far off
    // that line.
    points.push_back({5, 40, 10, "Odd One"});
    auto* chart = new CPlotChart;
    QChartView view(chart); // owns the chart
    view.resize(600, 400);
    chart->setPoints(points, QStringLiteral("X"), QStringLiteral("Y"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(chart->outlierLabels(), QStringList{QStringLiteral("Odd One")});
    // The name sits beside its point, inside the plot area: in the picture an export makes too.
    const QPointF at = chart->mapToPosition(QPointF(5, 40), chart->series().front());
    bool found = false;
    for (QGraphicsItem* item : chart->childItems()) {
        const auto* label = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (!label || label->text() != QStringLiteral("Odd One"))
            continue;
        found = true;
        // Mapped into the chart's coordinates, the same ones mapToPosition gives for the point.
        const QRectF box = label->mapRectToParent(label->boundingRect());
        QVERIFY2(std::abs(box.center().y() - at.y()) < box.height(), "level with the point");
        // The name may stand on either side of its point, so the nearer edge is the one measured.
        QVERIFY2(std::min(std::abs(box.left() - at.x()), std::abs(box.right() - at.x())) < 20, "beside the point");
        QVERIFY(chart->plotArea().contains(box.center()));
    }
    // Without this the test would pass when no label was drawn, as the loop would then check
    // nothing.
    QVERIFY(found);
    // A chart left without points must drop the old name too.
    chart->setPoints({}, QStringLiteral("X"), QStringLiteral("Y"));
    QCOMPARE(chart->outlierLabels(), QStringList());
}
