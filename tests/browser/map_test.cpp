#include "map_test.h"

#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/map_items.h"
#include "browser/map_legend.h"
#include "browser/map_view.h"
#include "browser/map_window.h"
#include "browser_fixture.h"
#include "model/records.h"
#include "views/route_leg_list.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsPathItem>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>
#include <tuple>
#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// The map shown once its travel data is read.
CMapWindow* openMap(Browser& b)
{
    CMapWindow* map = b.app.frame()->OnMap();
    if (!QTest::qWaitFor([&] { return !map->view().markItems().empty(); }, 30000))
        return nullptr;
    return map;
}

CMapMarkItem* markItem(const CMapWindow& map, const std::string& nickname)
{
    for (CMapMarkItem* item : map.view().markItems())
        if (item->mark().nickname == nickname)
            return item;
    return nullptr;
}

void doubleClick(CMapWindow& map, const CMapMarkItem& item)
{
    const QPoint at = map.view().mapFromScene(item.pos());
    QTest::mouseDClick(map.view().viewport(), Qt::LeftButton, {}, at);
}

// The lowercased nickname of a base list's row (the browser has a store of its own).
std::string baseAt(CListModel& bases, int row)
{
    const auto* base = static_cast<const BaseRec*>(bases.record(row));
    return base && base->nickname ? lowerText(base->nickname) : std::string();
}

// The row of the Bases list that shows the base, or -1.
int rowOfBase(CListModel& bases, const std::string& nickname)
{
    for (int row = 0; row < bases.rowCount(); ++row)
        if (baseAt(bases, row) == nickname)
            return row;
    return -1;
}

} // namespace

void MapTest::mapFollowsTheSelectionAndDoubleClicksOpenWhatTheyName()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    QCOMPARE(b.app.frame()->action(Command::Map)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    CMapWindow* map = openMap(b);
    QVERIFY(map);
    QVERIFY(map->shownSystem().empty());
    QVERIFY(markItem(*map, "MX01") && markItem(*map, "mx02"));

    // A base selected in the main window: its system, the base highlighted.
    CZedrinView& view = *b.app.mainView;
    CListModel& bases = view.listModel(ListId::Bases);
    const int depot = rowOfBase(bases, "mx02_02_base");
    QVERIFY(depot >= 0);
    view.listView(ListId::Bases).selectRow(depot);
    QCOMPARE(map->shownSystem(), std::string("mx02"));
    for (CMapMarkItem* item : map->view().markItems())
        QCOMPARE(item->mark().highlighted, item->mark().base == "mx02_02_base");

    // A double click on the gate opens the system it leads to; on a base, selects it.
    CMapMarkItem* gate = markItem(*map, "MX02_to_MX01");
    QVERIFY(gate);
    doubleClick(*map, *gate);
    QCOMPARE(map->shownSystem(), std::string("mx01"));
    CMapMarkItem* station = markItem(*map, "MX01_02");
    QVERIFY(station);
    doubleClick(*map, *station);
    QCOMPARE(view.currentTab(), int(TabBases));
    QCOMPARE(baseAt(bases, view.listView(ListId::Bases).selectedRow()), std::string("mx01_02_base"));
    QCOMPARE(map->shownSystem(), std::string("mx01")); // the selection it made shows where it is

    // Back: the universe; a double click on a system opens it.
    map->backAction()->trigger();
    QVERIFY(map->shownSystem().empty());
    doubleClick(*map, *markItem(*map, "mx02"));
    QCOMPARE(map->shownSystem(), std::string("mx02"));

    // A row that names a base (a related base of a commodity) shows it too.
    view.selectTab(TabCommodities);
    QVERIFY(view.listView(ListId::Commodities).selectListRow(0));
    QVERIFY(view.listModel(ListId::RelatedBases).rowCount() > 0);
    QVERIFY(view.listView(ListId::RelatedBases).selectListRow(0));
    const auto* related = static_cast<const BaseRec*>(view.lists().list(ListId::RelatedBases).linkedRecord(0));
    QVERIFY(related && related->system);
    QCOMPARE(map->shownSystem(), lowerText(related->system->nickname));
}

void MapTest::aMapOpenedAfterASelectionShowsIt()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CZedrinView& view = *b.app.mainView;
    CListModel& bases = view.listModel(ListId::Bases);
    const int depot = rowOfBase(bases, "mx02_02_base");
    QVERIFY(depot >= 0);
    view.listView(ListId::Bases).selectRow(depot);
    view.listView(ListId::Bases).setFocus();
    // The travel data is not read yet when the map opens: the selection waits for it.
    CMapWindow* map = openMap(b);
    QVERIFY(map);
    QCOMPARE(map->shownSystem(), std::string("mx02"));
}

void MapTest::aSelectedRouteShowsItsPath()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CMapWindow* map = openMap(b);
    QVERIFY(map);
    CZedrinView& view = *b.app.mainView;
    view.selectTab(TabTradeRoutes);
    CListModel& routes = view.listModel(ListId::Routes);
    QTRY_VERIFY_WITH_TIMEOUT(routes.rowCount() > 0, 30000);
    const auto& legs = static_cast<const CFLRouteLegLst&>(view.lists().list(ListId::RouteLegs));
    bool sawUniverse = false;
    bool sawSystem = false;
    for (int row = 0; row < routes.rowCount() && !(sawUniverse && sawSystem); ++row) {
        QVERIFY(view.listView(ListId::Routes).selectListRow(row));
        const std::vector<TravelLeg> route = legs.legs();
        const std::vector<uint32_t> systems = routeSystems(route);
        if (systems.size() > 1) {
            // Through several systems: the universe, each system numbered in its order.
            sawUniverse = true;
            QVERIFY(map->shownSystem().empty());
            std::vector<int> steps;
            for (CMapMarkItem* item : map->view().markItems())
                if (item->mark().routeStep > 0)
                    steps.push_back(item->mark().routeStep);
            std::sort(steps.begin(), steps.end());
            QCOMPARE(steps.size(), systems.size());
            QCOMPARE(steps.front(), 1);
            QCOMPARE(steps.back(), int(systems.size()));
        } else {
            // Inside one system: that system, its start base highlighted.
            sawSystem = true;
            QVERIFY(!map->shownSystem().empty());
            QVERIFY(std::any_of(map->view().markItems().begin(), map->view().markItems().end(),
                                [](CMapMarkItem* item) { return item->mark().highlighted; }));
        }
        // The route's legs are drawn as lines over the map, one per leg inside a system.
        int drawn = 0;
        for (QGraphicsItem* item : map->view().scene()->items())
            if (auto* line = dynamic_cast<QGraphicsPathItem*>(item); line && line->pen().widthF() >= 5)
                ++drawn;
        QVERIFY(drawn > 0);
    }
    QVERIFY(sawUniverse);
}

void MapTest::labelsNeverOverlapAtAnyZoom()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CMapWindow* map = openMap(b);
    QVERIFY(map);
    QVERIFY(map->showSystem("mx01"));
    CMapView& view = map->view();
    view.resize(400, 300);
    const QPointF centre(200, 150);
    for (double factor : {1.0, 0.5, 0.5, 8.0, 8.0, 8.0}) {
        view.zoomAt(factor, centre);
        std::vector<QRectF> shown;
        for (CMapMarkItem* item : view.markItems())
            if (item->labelBox())
                shown.push_back(item->labelBox()->translated(view.mapFromScene(item->pos())));
        QVERIFY(!shown.empty());
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i].intersects(shown[j]), "two labels overlap");
    }
}

// A broken mod puts objects 1e38 apart: each mark is still the one under the pointer, and stays
// there as the view zooms.
void MapTest::aDoubleClickFindsEveryMarkOfAHugeMap()
{
    MapScene map;
    for (const auto& [nickname, x, y] : {std::tuple{"near", 0.0, 0.0}, {"close", 7.0, 2.0}, {"far", 3e38, -3e38}, {"away", -3.4e38, 1e30}})
        map.marks.push_back({MarkKind::System, {x, y}, nickname, 0, false, false, false, 0, {}, {}, nickname});
    CMapView view;
    view.resize(800, 600);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QCoreApplication::processEvents();
    view.setMap(map);
    for (CMapMarkItem* item : view.markItems()) {
        if (item->mark().nickname == "near")
            continue; // under "close" at this scale
        const CMapMarkItem* found = view.markAt(view.mapFromScene(item->pos()));
        QVERIFY2(found, item->mark().nickname.c_str());
        QCOMPARE(QString::fromStdString(found->mark().nickname), QString::fromStdString(item->mark().nickname));
    }
    // A zoom keeps the mark under the pointer where it was.
    for (CMapMarkItem* item : view.markItems()) {
        if (item->mark().nickname != "far")
            continue;
        const QPointF before = view.mapFromScene(item->pos());
        view.zoomAt(8, before);
        const QPointF after = view.mapFromScene(item->pos());
        QVERIFY2(qAbs(after.x() - before.x()) <= 2 && qAbs(after.y() - before.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
    }
}

void MapTest::theMapKeepsItsPlace()
{
    QTemporaryDir config;
    const QString settings = config.filePath(QStringLiteral("zedrin.ini"));
    QRect placed;
    {
        Browser b(std::nullopt, true, settings);
        QVERIFY(b.waitForLoad());
        CMapWindow* map = b.app.frame()->OnMap();
        map->setGeometry(130, 140, 640, 470);
        placed = map->geometry();
        QVERIFY(b.app.frame()->close());
    }
    Browser again(std::nullopt, true, settings);
    QVERIFY(again.waitForLoad());
    QCOMPARE(again.app.frame()->OnMap()->size(), placed.size());
}

void MapTest::exportMapWritesTheSameFileEachTime()
{
    QTemporaryDir out;
    const auto exportTo = [&](const QStringList& arguments) {
        QProcess zedrin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        zedrin.setProcessEnvironment(env);
        zedrin.start(zedrinProgram(), QStringList{"--install", sampleInstall(), "--no-cache", "--export-map"} + arguments);
        zedrin.waitForFinished(60000);
        return zedrin.exitCode();
    };
    const auto bytes = [&](const QString& name) {
        QFile file(out.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QCOMPARE(exportTo({"mx01", out.filePath("a.png")}), 0);
    QCOMPARE(exportTo({"MX01", out.filePath("b.png")}), 0);
    QVERIFY(!bytes("a.png").isEmpty());
    QCOMPARE(bytes("a.png"), bytes("b.png"));
    QCOMPARE(QImage(out.filePath("a.png")).size(), QSize(1200, 900));

#ifndef ZEDRIN_HAVE_SVG
    // A Qt without Svg: an SVG is refused and no file is left.
    QCOMPARE(exportTo({"mx01", out.filePath("a.svg")}), 2);
    QVERIFY(!QFile::exists(out.filePath("a.svg")));
#else
    // Each label is a text of the SVG: one per base of the system, the gate's system, the sun.
    QCOMPARE(exportTo({"mx01", out.filePath("a.svg")}), 0);
    QCOMPARE(exportTo({"mx01", out.filePath("b.svg")}), 0);
    QCOMPARE(bytes("a.svg"), bytes("b.svg"));
    const QString svg = QString::fromUtf8(bytes("a.svg"));
    const auto texts = [&](const QString& text) {
        return svg.count(QRegularExpression(QStringLiteral(">\\s*%1\\s*</text>").arg(QRegularExpression::escape(text))));
    };
    QCOMPARE(texts(QStringLiteral("Meridian Station")), 1);
    QCOMPARE(texts(QStringLiteral("Rügen Station")), 1);
    QCOMPARE(texts(QStringLiteral("Meridian Sun")), 1);
    QCOMPARE(texts(QStringLiteral("Haven Depot")), 0);

    // The universe without a system; an unknown system and another extension are refused.
    QCOMPARE(exportTo({out.filePath("universe.svg")}), 0);
    QVERIFY(bytes("universe.svg").contains("Outer Drift"));
#endif
    QCOMPARE(exportTo({"mx09", out.filePath("c.png")}), 2);
    QCOMPARE(exportTo({"mx01", out.filePath("d.gif")}), 2);
    QVERIFY(!QFile::exists(out.filePath("d.gif")));

    // A write that fails is said to fail (1, not the 2 of a wrong request) and keeps the old file:
    // a disk that takes 4 KB and no more, a folder that is not there.
#ifndef Q_OS_WIN
    QStringList kept{"kept.png"};
#ifdef ZEDRIN_HAVE_SVG
    kept << "kept.svg";
#endif
    for (const QString& name : kept) {
        QFile old(out.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old picture") > 0);
        old.close();
        QProcess zedrin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        zedrin.setProcessEnvironment(env);
        zedrin.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096}; // room for the decoded binary INI files, not for a map
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        zedrin.start(zedrinProgram(), QStringList{"--install", sampleInstall(), "--no-cache", "--export-map", "mx01", out.filePath(name)});
        QVERIFY(zedrin.waitForFinished(60000));
        QCOMPARE(zedrin.exitCode(), 1);
        QVERIFY(zedrin.readAllStandardError().contains("Could not write"));
        QCOMPARE(bytes(name), QByteArray("the old picture"));
        QCOMPARE(QDir(out.path()).entryList({name + "*"}, QDir::Files | QDir::Hidden), QStringList{name});
    }
#endif
    QCOMPARE(exportTo({"mx01", out.filePath("no folder/e.png")}), 1);
}

void MapTest::aMissingSystemFileLeavesTheOthersDrawable()
{
    QTemporaryDir dir;
    const std::filesystem::path install = std::filesystem::path(dir.path().toStdU16String()) / "game";
    std::filesystem::copy(std::filesystem::path(sampleInstall().toStdU16String()), install,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(install / "DATA/UNIVERSE/SYSTEMS/MX02/mx02.ini");
    QProcess zedrin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    zedrin.setProcessEnvironment(env);
    const QString picture = dir.filePath(QStringLiteral("mx01.png"));
    zedrin.start(zedrinProgram(), QStringList{"--install", QString::fromStdU16String(install.u16string()), "--no-cache",
                                              "--export-map", "mx01", picture});
    QVERIFY(zedrin.waitForFinished(60000));
    // The load failed, as zedrin-cli would say; the system that could be read is drawn all the same.
    QCOMPARE(zedrin.exitCode(), 1);
    QCOMPARE(QImage(picture).size(), QSize(1200, 900));
    const QString errors = QString::fromUtf8(zedrin.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("mx02.ini is missing")), qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("Failed to parse")), qPrintable(errors));
}

void MapTest::theLegendFollowsTheMapShown()
{
    Browser b;
    QVERIFY(b.waitForLoad());
    CMapWindow* map = openMap(b);
    QVERIFY(map);
    map->showUniverse();
    CMapLegend& legend = map->legend();
    QVERIFY(legend.isVisible());
    QVERIFY(legend.texts().contains(QStringLiteral("Jump gates locked at one end: open the way of the arrow")));
    // In the lower left corner of the map, all of it shown.
    QVERIFY(map->view().rect().contains(legend.geometry()));
    QCOMPARE(legend.geometry().bottom(), map->view().height() - 5);
    QVERIFY(map->showSystem("mx01"));
    QVERIFY(legend.texts().contains(QStringLiteral("Locked jump gate")));
    QVERIFY(!legend.texts().contains(QStringLiteral("System")));
    QVERIFY(map->view().rect().contains(legend.geometry()));
}
