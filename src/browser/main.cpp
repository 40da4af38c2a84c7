// zedrin: the browser's window.
#include "browser/main_frame.h"
#include "browser/zedrin_app.h"
#include "loading/cache_paths.h"
#include "platform/system_registry.h"
#include "shell/install_setting.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char** argv)
{
    // The infocard pane's web engine shares the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zedrin"));
    QApplication::setApplicationVersion(QStringLiteral(ZEDRIN_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A read-only browser of Freelancer's game data."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption install(QStringLiteral("install"),
                                     QStringLiteral("Open the install folder DIR for this run, without storing it."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption exitAfterLoad(
        QStringLiteral("exit-after-load"),
        QStringLiteral("Quit once the lists are filled (status 0 when the load succeeded); messages go to "
                       "standard error instead of boxes."));
    const QCommandLineOption cache(QStringLiteral("cache"), QStringLiteral("Use FILE as the cache file."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption noCache(QStringLiteral("no-cache"), QStringLiteral("Neither read nor write the cache file."));
    parser.addOption(install);
    parser.addOption(cache);
    parser.addOption(noCache);
    parser.addOption(exitAfterLoad);
    parser.process(application);

    // Each install has a cache of its own: a folder opened for this run has its own file, unless
    // it is the stored one, whose cache is ZedrinData.bin.
    const auto cachePath = [&]() -> std::string {
        if (parser.isSet(noCache))
            return {};
        if (parser.isSet(cache))
            return parser.value(cache).toStdString();
        if (parser.isSet(install))
            return cacheFileFor(parser.value(install).toStdString(), storedInstallDir());
        return defaultCacheFile();
    };
    CZedrinApp app([] { return platform::makeSystemRegistry(); }, cachePath());
    if (parser.isSet(noCache))
        app.otherCacheFile = nullptr;
    const bool unattended = parser.isSet(exitAfterLoad);
    std::optional<std::string> installDir;
    if (parser.isSet(install))
        installDir = parser.value(install).toStdString();
    int status = 0;
    if (unattended) {
        QObject::connect(&app, &CZedrinApp::loadFinished, &application, [&](bool ok) {
            status = ok ? 0 : 1;
            QApplication::quit();
        });
    }
    app.InitInstance(installDir);
    if (unattended) {
        app.frame()->presentBox = [](const QString& text, MessageIcon) {
            std::fprintf(stderr, "Zedrin: %s\n", text.toUtf8().constData());
        };
    }
    const int result = application.exec();
    return unattended ? status : result;
}
