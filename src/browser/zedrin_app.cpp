#include "browser/zedrin_app.h"

#include "browser/about_dialog.h"
#include "browser/changes_window.h"
#include "browser/compare_session.h"
#include "browser/info_thread.h"
#include "browser/layout_settings.h"
#include "browser/main_frame.h"
#include "browser/search_worker.h"
#include "browser/zedrin_view.h"
#include "loading/cache_paths.h"
#include "platform/registry.h"
#include "shell/exceptions.h"
#include "shell/install_setting.h"
#include "views/tools_sources.h"

#include <QDir>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>

CZedrinApp::CZedrinApp(RegistryFactory registry, std::string cachePath)
    : registry_(std::move(registry)),
      tools_(store_),
      names_(makeNameSource(tools_)),
      infocards_(makeInfocardSource(tools_)),
      infoThread_(std::make_unique<CInfoThread>(*infocards_, loadGate_)),
      search_(std::make_unique<CSearchWorker>(*infocards_, loadGate_))
{
    layoutSettings = userLayoutSettings;
    tools_.cachePath = std::move(cachePath);
    // Another install's cache is its own, beside the stored install's.
    otherCacheFile = [this](const std::string& install) { return cacheFileFor(install, storedFolder()); };
}

CZedrinApp::~CZedrinApp()
{
    delete changes_;
    compare_.reset();
    if (loadThread_.joinable())
        loadThread_.join();
    infoThread_.reset(); // its texts go to the window: it ends first
    search_.reset();
    setReportSink(nullptr);
    tools_.setSink(nullptr);
}

void CZedrinApp::InitInstance(const std::optional<std::string>& install, bool show)
{
    startFirstLoad(install);
    makeWindow(show);
}

void CZedrinApp::startFirstLoad(const std::optional<std::string>& install)
{
    // The load reads the cache while the window is being made: neither waits for the other.
    tools_.setSink(this);
    setReportSink(this);
    if (install)
        installDir = *install;
    else
        ReadIni();
    StartLoad(false);
}

void CZedrinApp::makeWindow(bool show)
{
    frame_ = std::make_unique<CMainFrame>(*this, store_, *names_);
    mainView = frame_->view();
    mainView->setInfocardWorker(infoThread_.get());
    compare_ = std::make_unique<CCompareSession>(store_, *names_, loadGate_);
    compare_->setMainLoading(loading_);
    connect(compare_.get(), &CCompareSession::busyChanged, frame_.get(), &CMainFrame::updateCommands);
    connect(compare_.get(), &CCompareSession::loadFinished, this, &CZedrinApp::finishCompareLoad);
    connect(compare_.get(), &CCompareSession::message, frame_.get(),
            [this](const QString& text, MessageIcon icon) { frame_->presentBox(text, icon); });
    connect(mainView, &CZedrinView::listsChanged, search_.get(), &CSearchWorker::invalidate);
    const std::unique_ptr<QSettings> settings = layoutSettings();
    const bool placed = restoreWindowLayout(*settings, *frame_);
    restoreViewLayout(*settings, *mainView);
    restoreListLayouts();
    connect(mainView, &CZedrinView::pageConnected, this, [this] {
        QPointer<CZedrinView> view = mainView;
        infoThread_->SetTarget(
            [view](const std::string& html) {
                QMetaObject::invokeMethod(
                    view, [view, html = QString::fromStdString(html)] { view->setInfocardHtml(html); },
                    Qt::QueuedConnection);
            },
            mainView->infocardShown());
    });
    if (show && placed) {
        frame_->show();
    } else if (show) {
        // Without a window manager "maximised" means nothing: start at the screen's size then.
        if (const QScreen* screen = frame_->screen())
            frame_->resize(screen->availableGeometry().size());
        frame_->showMaximized();
    }
}

void CZedrinApp::ReadIni() { installDir = storedFolder(); }

std::string CZedrinApp::storedFolder() const
{
    std::unique_ptr<platform::IRegistry> registry;
    try {
        registry = registry_();
    } catch (const std::exception&) {
        // no registry to read: the default folder
    }
    return registry ? readInstallDir(*registry) : kDefaultInstallDir;
}

void CZedrinApp::WriteIni()
{
    try {
        if (auto registry = registry_())
            writeInstallDir(*registry, installDir);
    } catch (const platform::RegistryError&) {
        // not stored: the folder serves this run only
    } catch (...) {
        ReportException(std::current_exception(), "CZedrinApp::WriteIni");
    }
}

void CZedrinApp::setLoading(bool loading)
{
    loading_ = loading;
    if (frame_)
        frame_->updateCommands();
}

void CZedrinApp::StartLoad(bool force)
{
    if (loading_)
        return;
    setLoading(true);
    if (mainView)
        mainView->clearLists();
    if (compare_)
        compare_->setMainLoading(true);
    if (changes_)
        changes_->clear();
    if (loadThread_.joinable())
        loadThread_.join();
    loadThread_ = std::thread([this, force] { LoadThread(force); });
}

void CZedrinApp::LoadThread(bool force)
{
    bool ok = false;
    try {
        tools_.postStatus("Loading Freelancer ini files, please wait...");
        std::unique_lock gate(loadGate_);
        ok = tools_.Load(installDir.c_str(), force);
        if (!ok)
            tools_.postStatus("Freelancer ini files not loaded.");
    } catch (...) {
        ReportException(std::current_exception(), "CZedrinApp::LoadThread");
    }
    // The lists belong to the window's thread: it fills them, also after a failed load.
    QMetaObject::invokeMethod(
        this, [this, ok] { finishLoad(ok); }, Qt::QueuedConnection);
}

void CZedrinApp::finishLoad(bool ok)
{
    if (loadThread_.joinable())
        loadThread_.join();
    if (mainView)
        mainView->Load();
    restoreListLayouts(); // the ship details columns follow the data
    setLoading(false);
    if (compare_)
        compare_->setMainLoading(false);
    if (changes_ && changes_->isVisible())
        changes_->refresh(QString::fromStdString(installDir));
    emit loadFinished(ok);
    // The web engine starts once the lists are shown, so a start from the cache never waits for it.
    if (startInfocardPane && mainView)
        QTimer::singleShot(0, mainView, &CZedrinView::startInfocardPane);
}

void CZedrinApp::OnLocation()
{
    CLocationDlg dialog(frame_.get(), QString::fromStdString(installDir), folderPicker);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    applyLocation(accepted, dialog);
}

void CZedrinApp::applyLocation(bool accepted, const CLocationDlg& dialog)
{
    if (!accepted || !dialog.folderChanged() || loading_)
        return;
    installDir = dialog.folder().toStdString();
    WriteIni();
    StartLoad(true);
}

void CZedrinApp::OnCompare()
{
    if (comparing() || loading_)
        return;
    const QString initial = QString::fromStdString(compare_->folder().empty() ? installDir : compare_->folder());
    if (const std::optional<QString> folder = folderPicker(frame_.get(), initial))
        startCompare(folder->toStdString());
}

void CZedrinApp::postStatus(const std::string& text)
{
    QMetaObject::invokeMethod(
        this,
        [this, text = QString::fromStdString(text)] {
            if (frame_)
                frame_->setStatusText(text);
        },
        Qt::QueuedConnection);
}

void CZedrinApp::showMessage(const std::string& text, MessageIcon icon)
{
    const QString message = QString::fromStdString(text);
    const auto present = [this, message, icon] {
        if (frame_)
            frame_->presentBox(message, icon);
    };
    // The load thread waits for the user, as it would at a box of its own. On this thread the
    // box waits for the handler to end: a box in the middle of filling a list would run events
    // against a half-filled model.
    if (QThread::currentThread() == thread())
        QMetaObject::invokeMethod(this, present, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, present, Qt::BlockingQueuedConnection);
}

bool CZedrinApp::comparing() const { return compare_ && compare_->busy(); }

void CZedrinApp::startCompare(const std::string& folder)
{
    if (comparing() || loading_ || !frame_)
        return;
    if (changes_)
        changes_->hide();
    postStatus("Loading " + QDir::toNativeSeparators(QString::fromStdString(folder)).toStdString() +
               " to compare with, please wait...");
    compare_->load(folder, otherCacheFile ? otherCacheFile(folder) : std::string());
}

void CZedrinApp::finishCompareLoad(bool loaded)
{
    const std::string folder = QDir::toNativeSeparators(QString::fromStdString(compare_->folder())).toStdString();
    if (!loaded) {
        postStatus(folder + " was not loaded: nothing to compare.");
        return;
    }
    postStatus(folder + " is loaded: the Changes window shows what this install changes.");
    if (!changes_)
        changes_ = new CChangesWindow(*compare_, *frame_);
    changes_->refresh(QString::fromStdString(installDir));
    changes_->show();
    changes_->raise();
}

void CZedrinApp::OnAbout()
{
    CAboutDlg about(frame_.get());
    about.exec();
}

void CZedrinApp::OnShowBlank()
{
    if (loading_)
        CFLListCtrl::setShowBlank(!CFLListCtrl::showBlank());
    else if (mainView)
        mainView->OnShowBlank();
    // The changes tables leave out blank rows as the lists do.
    if (changes_ && changes_->isVisible() && !loading_)
        changes_->refresh(QString::fromStdString(installDir));
    if (frame_)
        frame_->updateCommands();
}

void CZedrinApp::restoreListLayouts()
{
    if (!mainView)
        return;
    const std::unique_ptr<QSettings> settings = layoutSettings();
    for (int i = 0; i < kListCount; ++i)
        if (!listRestored_[i])
            listRestored_[i] = restoreListLayout(*settings, *mainView, static_cast<ListId>(i));
}

void CZedrinApp::saveLayout()
{
    if (frame_)
        ::saveLayout(*layoutSettings(), *frame_);
}
