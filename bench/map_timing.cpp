// The map's drawing times on an install: for the universe and the busiest system (most objects),
// the time from asking for the map to its first paint, and the frame time while panning (one
// drag step of 8 pixels, repainted), against a bare window's first paint in the same run.
//   map-timing INSTALL [PANS]
#include "browser/map_view.h"
#include "first_paint.h"
#include "loading/tools.h"
#include "maps/map_names.h"
#include "model/game_data.h"
#include "routes/travel_reader.h"
#include "views/tools_sources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void measure(const char* what, const std::function<MapScene()>& make, int pans)
{
    QElapsedTimer timer;
    timer.start();
    const MapScene scene = make();
    const double built = timer.nsecsElapsed() / 1e6;
    CMapView view;
    view.resize(1200, 900);
    view.setMap(scene);
    const double drawn = firstPaint(view, *view.viewport(), timer);
    // Zoomed in four times around the middle, as one looks at a part of a map, then panned.
    view.zoomAt(4, QPointF(600, 450));
    view.viewport()->repaint();
    std::vector<double> frames;
    for (int i = 0; i < pans; ++i) {
        QElapsedTimer frame;
        frame.start();
        QScrollBar* bar = view.horizontalScrollBar();
        bar->setValue(bar->value() + (i / 20 % 2 ? -8 : 8));
        view.viewport()->repaint();
        frames.push_back(frame.nsecsElapsed() / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    std::printf("%-28s %6zu marks %6zu lines  scene %7.1f ms  first paint %7.1f ms  pan frame median %6.2f ms, "
                "90th %6.2f ms\n",
                what, scene.marks.size(), scene.lines.size(), built, drawn, frames[frames.size() / 2],
                frames[frames.size() * 9 / 10]);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer start;
    start.start();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "map-timing INSTALL [PANS]\n");
        return 2;
    }
    {
        QWidget bare;
        bare.resize(1200, 900);
        QElapsedTimer timer;
        timer.start();
        const double shown = firstPaint(bare, bare, timer);
        std::printf("bare window: first paint %.1f ms after show (%.1f ms after the process began)\n", shown,
                    start.nsecsElapsed() / 1e6);
    }
    const int pans = argc > 2 ? std::atoi(argv[2]) : 200;
    CGameData store;
    CTools tools(store);
    if (!tools.Load(argv[1], true)) {
        std::fprintf(stderr, "%s was not loaded\n", argv[1]);
        return 1;
    }
    std::unique_ptr<INameSource> names = makeNameSource(tools);
    QElapsedTimer read;
    read.start();
    const TravelData data = readTravelData(argv[1], nullptr);
    std::printf("travel data read in %.1f ms: %zu systems\n", read.nsecsElapsed() / 1e6, data.systems.size());
    QElapsedTimer naming;
    naming.start();
    const CMapNames mapNames(store, *names);
    std::printf("names taken in %.1f ms\n", naming.nsecsElapsed() / 1e6);
    const auto busiest = std::max_element(data.systems.begin(), data.systems.end(), [](const auto& a, const auto& b) {
        return a.objects.size() < b.objects.size();
    });
    if (busiest == data.systems.end())
        return 1;
    measure(
        "universe", [&] { return universeMap(data, mapNames); }, pans);
    const std::string system = lowerText(busiest->nickname);
    measure(("system " + busiest->nickname).c_str(), [&] { return *systemMap(data, system, mapNames); }, pans);
    return 0;
}
