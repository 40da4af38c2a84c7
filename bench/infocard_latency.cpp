// The time from a selection in the bases list to its infocard in the pane's page, on an install
// (the bundled sample by default): the median and spread over many selections.
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/main_frame.h"
#include "browser/web_infocard_pane.h"
#include "browser/zedrin_app.h"
#include "browser/zedrin_view.h"
#include "platform/registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Reads the infocard's HTML out of the page. runJavaScript only queues the script and answers
// later through the callback, so a local event loop runs until the callback has filled html and
// quits it. The captured locals stay alive because the function cannot return before then.
QString division(QWebEngineView& view)
{
    QString html;
    QEventLoop loop;
    view.page()->runJavaScript(QStringLiteral("document.getElementById('infocard').innerHTML"), [&](const QVariant& v) {
        html = v.toString();
        loop.quit();
    });
    loop.exec();
    return html;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this attribute when the application object is made, so it has to be set before the
    // next line; the web engine needs the shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    const std::string install = argc > 1 ? argv[1] : ZEDRIN_SAMPLE_INSTALL;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 100;

    CZedrinApp app([] { return std::unique_ptr<platform::IRegistry>(); }, std::string());
    app.InitInstance(install, false);
    app.mainView->createInfocardPane = [](QWidget* parent, QString&) { return new CWebInfocardPane(parent); };
    app.frame()->presentBox = [](const QString& text, MessageIcon) {
        std::fprintf(stderr, "Zedrin: %s\n", text.toUtf8().constData());
    };
    app.frame()->resize(1200, 700);
    app.frame()->show();
    CZedrinView& view = *app.mainView;
    bool connected = false;
    QObject::connect(&view, &CZedrinView::pageConnected, [&] { connected = true; });
    QElapsedTimer wait;
    wait.start();
    // The flag is set by the signal's lambda, which runs inside processEvents; the 60 s limit is
    // looked at between passes.
    while (!connected && wait.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!connected) {
        std::fprintf(stderr, "the infocard page did not connect\n");
        return 1;
    }
    CFLListView& bases = view.listView(ListId::Bases);
    const int rows = view.listModel(ListId::Bases).rowCount();
    // With a single row, i % rows would be 0 every time, the selection would not move and the text
    // awaited below would not change.
    if (rows < 2) {
        std::fprintf(stderr, "the install needs two bases\n");
        return 1;
    }
    // The cast holds because the createInfocardPane set above makes a CWebInfocardPane.
    QWebEngineView& web = *static_cast<CWebInfocardPane*>(view.infocardPane()->widget())->webView();
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        // Taken before the timer starts, so that this trip to the page is not counted.
        const QString before = division(web);
        QElapsedTimer timer;
        timer.start();
        // Wraps around the list: with 30 rows, rounds 0 to 29 take rows 0 to 29 and round 30 takes
        // row 0 again, so neighbouring rounds select different rows.
        bases.selectRow(i % rows);
        // The body is empty because division runs an event loop, which also lets the selection's
        // own work go on. A sample therefore includes at least one trip to the page, and a card
        // with the same HTML as the one before it counts as about 10,000 ms.
        while (division(web) == before && timer.elapsed() < 10000) {
        }
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("selection to page, %d selections: median %.2f ms, lowest %.2f ms, highest %.2f ms\n", rounds,
                ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
