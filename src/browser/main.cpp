// zedrin: the browser's window.
#include "browser/main_frame.h"
#include "browser/map_export.h"
#ifdef ZEDRIN_HAVE_PLOTS
#include "browser/plot_export.h"
#endif
#include "browser/zedrin_app.h"
#include "loading/cache_paths.h"
#include "platform/process.h"
#include "platform/system_registry.h"
#include "routes/travel_reader.h"
#include "shell/install_setting.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    QCommandLineOption install{QStringLiteral("install"),
                               QStringLiteral("Open the install folder DIR for this run, without storing it."),
                               QStringLiteral("DIR")};
    QCommandLineOption cache{QStringLiteral("cache"), QStringLiteral("Use FILE as the cache file."),
                             QStringLiteral("FILE")};
    QCommandLineOption noCache{QStringLiteral("no-cache"), QStringLiteral("Neither read nor write the cache file.")};
    QCommandLineOption exportPlot{
        QStringLiteral("export-plot"),
        QStringLiteral("Write the plot of columns X and Y (by title) of the master list LIST to FILE (.png or .svg) "
                       "and quit, without a window; the arguments follow: LIST X Y FILE.")};
    QCommandLineOption exportMap{
        QStringLiteral("export-map"),
        QStringLiteral("Write the map of the system SYSTEM (its nickname), or of the universe without one, to FILE "
                       "(.png or .svg) and quit, without a window; the arguments follow: [SYSTEM] FILE.")};
    QCommandLineOption exitAfterLoad{
        QStringLiteral("exit-after-load"),
        QStringLiteral("Quit once the lists are filled (status 0 when the load succeeded); messages go to "
                       "standard error instead of boxes.")};
};

// The app for the parsed arguments, its first load started.
std::unique_ptr<CZedrinApp> startApp(const QCommandLineParser& parser, const Options& options)
{
    // Each install has a cache of its own: a folder opened for this run has its own file, unless
    // it is the stored one, whose cache is ZedrinData.bin.
    const auto cachePath = [&]() -> std::string {
        if (parser.isSet(options.noCache))
            return {};
        if (parser.isSet(options.cache))
            return parser.value(options.cache).toStdString();
        if (parser.isSet(options.install))
            return cacheFileFor(parser.value(options.install).toStdString(), storedInstallDir());
        return defaultCacheFile();
    };
    auto app = std::make_unique<CZedrinApp>([] { return platform::makeSystemRegistry(); }, cachePath());
    if (parser.isSet(options.noCache))
        app->doc().otherCacheFile = nullptr;
    std::optional<std::string> installDir;
    if (parser.isSet(options.install))
        installDir = parser.value(options.install).toStdString();
    app->startFirstLoad(installDir);
    return app;
}

// Waits for the first load, whose boxes go to standard error; false when it failed.
bool waitForLoad(CZedrinDoc& doc)
{
    QObject::connect(&doc, &CZedrinDoc::boxRequested, [](const QString& text, MessageIcon) {
        std::fprintf(stderr, "Zedrin: %s\n", text.toUtf8().constData());
    });
    bool loaded = false;
    if (doc.loading()) {
        QEventLoop wait;
        QObject::connect(&doc, &CZedrinDoc::loadFinished, &wait, [&](bool ok) {
            loaded = ok;
            wait.quit();
        });
        wait.exec();
    }
    return loaded;
}

// The exit status of an export: 2 for a request it refused, 1 for a failed write, with the message.
int exportStatus(ExportResult result, const QString& error)
{
    if (result == ExportResult::Written)
        return 0;
    std::fprintf(stderr, "Zedrin: %s\n", error.toUtf8().constData());
    return result == ExportResult::Refused ? 2 : 1;
}

// --export-plot LIST X Y FILE: once the load is over, the plot is written and the program ends.
int exportPlot(CZedrinApp& app, const QStringList& arguments)
{
    if (arguments.size() != 4) {
        std::fprintf(stderr, "Zedrin: --export-plot takes LIST X Y FILE\n");
        return 2;
    }
#ifndef ZEDRIN_HAVE_PLOTS
    std::fprintf(stderr, "Zedrin: plots need Qt Charts, which this build of Zedrin lacks\n");
    return 2;
#else
    CZedrinDoc& doc = app.doc();
    if (!waitForLoad(doc))
        return 1;
    QString error;
    return exportStatus(exportListPlot(doc.store(), doc.names(), arguments[0], arguments[1], arguments[2], arguments[3], error),
                        error);
#endif
}

// --export-map [SYSTEM] FILE: once the load is over, the travel data is read and the map written.
// A failed load (a system file missing) still draws what could be read, and exits 1 as
// zedrin-cli does.
int writeMap(CZedrinApp& app, const QStringList& arguments)
{
    if (arguments.size() != 1 && arguments.size() != 2) {
        std::fprintf(stderr, "Zedrin: --export-map takes [SYSTEM] FILE\n");
        return 2;
    }
    CZedrinDoc& doc = app.doc();
    const bool loaded = waitForLoad(doc);
    const TravelData data = readTravelData(doc.installDir, nullptr);
    QString error;
    const int status = exportStatus(
        exportMap(doc.store(), doc.names(), data, arguments.size() == 2 ? arguments[0] : QString(), arguments.back(), error),
        error);
    return status == 0 && !loaded ? 1 : status;
}

} // namespace

int main(int argc, char** argv)
{
    // The infocard pane's web engine shares the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A read-only browser of Freelancer's game data."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    parser.addOption(options.install);
    parser.addOption(options.cache);
    parser.addOption(options.noCache);
    parser.addOption(options.exitAfterLoad);
    parser.addOption(options.exportPlot);
    parser.addOption(options.exportMap);

    // The first load starts before Qt's application, whose start takes about as long as reading
    // the cache. Help, the version, a wrong argument or one of Qt's own are left to the parser
    // once the application is there.
    QStringList arguments;
    for (const std::string& argument : platform::utf8Arguments(argc, argv))
        arguments.push_back(QString::fromStdString(argument));
    std::unique_ptr<CZedrinApp> app;
    if (parser.parse(arguments) && !parser.isSet(help) && !parser.isSet(QStringLiteral("help-all")) &&
        !parser.isSet(version))
        app = startApp(parser, options);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zedrin"));
    QApplication::setApplicationVersion(QStringLiteral(ZEDRIN_VERSION));
    parser.process(application);
    if (!app)
        app = startApp(parser, options);

    if (parser.isSet(options.exportPlot))
        return exportPlot(*app, parser.positionalArguments());
    if (parser.isSet(options.exportMap))
        return writeMap(*app, parser.positionalArguments());

    const bool unattended = parser.isSet(options.exitAfterLoad);
    int status = 0;
    if (unattended) {
        QObject::connect(&app->doc(), &CZedrinDoc::loadFinished, &application, [&](bool ok) {
            status = ok ? 0 : 1;
            QApplication::quit();
        });
    }
    app->makeWindow();
    if (unattended) {
        app->frame()->presentBox = [](const QString& text, MessageIcon) {
            std::fprintf(stderr, "Zedrin: %s\n", text.toUtf8().constData());
        };
    }
    const int result = application.exec();
    app.reset(); // the window goes before the application
    return unattended ? status : result;
}
