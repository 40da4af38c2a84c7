#include "browser/zedrin_app.h"

#include "browser/layout_settings.h"
#include "browser/main_frame.h"

#include <QScreen>

CZedrinApp::CZedrinApp(CZedrinDoc::RegistryFactory registry, std::string cachePath)
    : layoutSettings(userLayoutSettings), doc_(std::make_unique<CZedrinDoc>(std::move(registry), std::move(cachePath)))
{
}

CZedrinApp::~CZedrinApp() = default;

void CZedrinApp::InitInstance(const std::optional<std::string>& install, bool show)
{
    startFirstLoad(install);
    makeWindow(show);
}

void CZedrinApp::startFirstLoad(const std::optional<std::string>& install)
{
    // The load reads the cache while the window is being made: neither waits for the other.
    if (install)
        doc_->installDir = *install;
    else
        doc_->ReadIni();
    doc_->StartLoad(false);
}

void CZedrinApp::makeWindow(bool show)
{
    frame_ = std::make_unique<CMainFrame>(*doc_, layoutSettings);
    frame_->startInfocardPane = startInfocardPane;
    mainView = frame_->view();
    const bool placed = frame_->restoreLayout();
    if (show && placed) {
        frame_->show();
    } else if (show) {
        // Without a window manager "maximised" means nothing: start at the screen's size then.
        if (const QScreen* screen = frame_->screen())
            frame_->resize(screen->availableGeometry().size());
        frame_->showMaximized();
    }
}
