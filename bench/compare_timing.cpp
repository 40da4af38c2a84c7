// Times Compare With Install in the window (offscreen): from the folder chosen to the Changes
// window with its first table (guns), with the other install read from its INI files and from its
// own cache, then a switch to the markets table; and the longest time the window's thread did not
// answer meanwhile (a timer that ticks every 5 ms). Usage: compare-timing INSTALL OTHER [ROUNDS]
#include "browser/changes_window.h"
#include "browser/compare_session.h"
#include "browser/list_model.h"
#include "browser/main_frame.h"
#include "browser/zedrin_app.h"
#include "platform/registry.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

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

// Waits for a table of list; false when none comes.
bool waitForTable(QSignalSpy& ready, const QString& list)
{
    while (ready.wait(600000))
        if (ready.last().at(0).toString() == list)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare-timing INSTALL OTHER [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const std::string other = argv[2];
    QTemporaryDir caches;
    const std::string otherCache = caches.filePath(QStringLiteral("other.bin")).toStdString();
    CZedrinApp app([] { return std::unique_ptr<platform::IRegistry>(); }, std::string());
    app.startInfocardPane = false;
    QTemporaryDir config;
    app.layoutSettings = [&] {
        return std::make_unique<QSettings>(config.filePath(QStringLiteral("zedrin.ini")), QSettings::IniFormat);
    };
    QSignalSpy loaded(&app.doc(), &CZedrinDoc::loadFinished);
    app.InitInstance(std::string(argv[1]), false);
    app.frame()->presentBox = [](const QString& text, MessageIcon) {
        std::fprintf(stderr, "compare-timing: %s\n", text.toUtf8().constData());
    };
    if (!loaded.wait(600000)) {
        std::fprintf(stderr, "compare-timing: the install did not load\n");
        return 1;
    }

    QSignalSpy finished(&app.doc().compareSession(), &CCompareSession::loadFinished);
    QSignalSpy ready(&app.doc().compareSession(), &CCompareSession::changesReady);
    // The other install's cache, written once.
    app.doc().otherCacheFile = [&](const std::string&) { return otherCache; };
    app.frame()->startCompare(other);
    if (!finished.wait(600000) || !waitForTable(ready, QStringLiteral("guns")))
        return 1;

    QElapsedTimer sinceTick;
    double stall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        stall = std::max(stall, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    sinceTick.start();
    ticker.start(5);
    std::vector<double> fromIni, fromCache, markets;
    std::size_t gunChanges = 0, marketChanges = 0;
    for (int round = 0; round < rounds; ++round) {
        for (bool cached : {false, true}) {
            app.doc().otherCacheFile = [&, cached](const std::string&) { return cached ? otherCache : std::string(); };
            // Back to the guns, whose table is made before the next comparison can start.
            if (CChangesWindow* window = app.frame()->changesWindow(); window && window->currentList() != QStringLiteral("guns")) {
                window->chooser()->setCurrentText(QStringLiteral("guns"));
                if (!waitForTable(ready, QStringLiteral("guns")))
                    return 1;
            }
            QElapsedTimer timer;
            timer.start();
            app.frame()->startCompare(other);
            if (!finished.wait(600000) || !finished.last().at(0).toBool() || !waitForTable(ready, QStringLiteral("guns"))) {
                std::fprintf(stderr, "compare-timing: the other install gave nothing to compare\n");
                return 1;
            }
            (cached ? fromCache : fromIni).push_back(timer.nsecsElapsed() / 1e6);
            gunChanges = app.frame()->changesWindow()->model().rowCount();
        }
        QElapsedTimer timer;
        timer.start();
        app.frame()->changesWindow()->chooser()->setCurrentText(QStringLiteral("markets"));
        if (!waitForTable(ready, QStringLiteral("markets")))
            return 1;
        markets.push_back(timer.nsecsElapsed() / 1e6);
        marketChanges = app.frame()->changesWindow()->model().rowCount();
    }
    std::printf("compare %s against %s; ms from the folder chosen to the guns table shown (median of %d): "
                "other read from its INI files %.0f, from its cache %.0f; markets table %.0f; "
                "%zu gun changes, %zu market changes; the window's thread answered within %.0f ms throughout\n",
                argv[1], argv[2], rounds, median(fromIni), median(fromCache), median(markets), gunChanges, marketChanges,
                stall);
    return 0;
}
