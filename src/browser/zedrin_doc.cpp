#include "browser/zedrin_doc.h"

#include "browser/compare_session.h"
#include "browser/info_thread.h"
#include "browser/job_runner.h"
#include "browser/route_worker.h"
#include "browser/search_worker.h"
#include "browser/travel_source.h"
#include "loading/cache_paths.h"
#include "platform/registry.h"
#include "shell/exceptions.h"
#include "shell/install_setting.h"
#include "views/tools_sources.h"

#include <QDir>
#include <QThread>

CZedrinDoc::CZedrinDoc(RegistryFactory registry, std::string cachePath)
    : registry_(std::move(registry)),
      tools_(store_),
      names_(makeNameSource(tools_)),
      infocards_(makeInfocardSource(tools_)),
      jobs_(std::make_unique<CJobRunner>()),
      infoThread_(std::make_unique<CInfoThread>(*infocards_, loadGate_, *jobs_)),
      search_(std::make_unique<CSearchWorker>(*infocards_, loadGate_, *jobs_)),
      travel_(std::make_unique<CTravelSource>(loadGate_, *jobs_, *this, [this] { return installDir; })),
      routes_(std::make_unique<CRouteWorker>(store_, loadGate_, *jobs_, *travel_)),
      compare_(std::make_unique<CCompareSession>(store_, *names_, loadGate_, *jobs_))
{
    tools_.cachePath = std::move(cachePath);
    // Another install's cache is its own, beside the stored install's.
    otherCacheFile = [this](const std::string& install) { return cacheFileFor(install, storedFolder()); };
    connect(compare_.get(), &CCompareSession::busyChanged, this, &CZedrinDoc::commandsChanged);
    connect(compare_.get(), &CCompareSession::loadFinished, this, &CZedrinDoc::finishCompareLoad);
    connect(compare_.get(), &CCompareSession::message, this, &CZedrinDoc::boxRequested);
    tools_.setSink(this);
    setReportSink(this);
}

CZedrinDoc::~CZedrinDoc()
{
    {
        // A load waiting for a box goes on: nobody will answer it.
        std::lock_guard lock(boxLock_);
        ending_ = true;
    }
    boxAnswered_.notify_all();
    jobs_->stop();
    compare_.reset();
    routes_.reset();
    travel_.reset();
    search_.reset();
    infoThread_.reset();
    jobs_.reset();
    setReportSink(nullptr);
    tools_.setSink(nullptr);
}

void CZedrinDoc::ReadIni() { installDir = storedFolder(); }

std::string CZedrinDoc::storedFolder() const
{
    std::unique_ptr<platform::IRegistry> registry;
    try {
        registry = registry_();
    } catch (const std::exception&) {
        // no registry to read: the default folder
    }
    return registry ? readInstallDir(*registry) : kDefaultInstallDir;
}

void CZedrinDoc::WriteIni()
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

void CZedrinDoc::StartLoad(bool force)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (loading_)
        return;
    loading_ = true;
    emit loadStarted();
    compare_->setMainLoading(true);
    emit commandsChanged();
    jobs_->submit<bool>(
        JobKind::Load,
        [this, force](const CJobRunner::Token&) {
            bool ok = false;
            try {
                tools_.postStatus("Loading Freelancer ini files, please wait...");
                std::unique_lock gate(loadGate_);
                ok = tools_.Load(installDir.c_str(), force);
                // The window fills every list once the load is over, the fleet's too: made here,
                // off the window's thread.
                store_.ensureFleet();
                if (!ok)
                    tools_.postStatus("Freelancer ini files not loaded.");
            } catch (...) {
                ReportException(std::current_exception(), "CZedrinApp::LoadThread");
            }
            return ok;
        },
        [this](bool ok) { finishLoad(ok); });
}

void CZedrinDoc::finishLoad(bool ok)
{
    // The lists belong to the window's thread: it fills them, also after a failed load.
    emit listsReady(ok);
    loading_ = false;
    compare_->setMainLoading(false);
    emit commandsChanged();
    emit loadFinished(ok);
}

void CZedrinDoc::changeFolder(const std::string& folder)
{
    if (loading_)
        return;
    installDir = folder;
    WriteIni();
    StartLoad(true);
}

void CZedrinDoc::postStatus(const std::string& text)
{
    mailbox_.post([this, text = QString::fromStdString(text)] { emit statusText(text); });
}

void CZedrinDoc::answer(const std::shared_ptr<PendingBox>& box)
{
    {
        std::lock_guard lock(boxLock_);
        box->answered = true;
    }
    boxAnswered_.notify_all();
}

void CZedrinDoc::showMessage(const std::string& text, MessageIcon icon)
{
    const QString message = QString::fromStdString(text);
    // On this thread the box waits for the handler to end: a box in the middle of filling a list
    // would run events against a half-filled model.
    if (QThread::currentThread() == thread()) {
        mailbox_.post([this, message, icon] { emit boxRequested(message, icon); });
        return;
    }
    // Another thread waits for the user, as it would at a box of its own, unless this object
    // ends first (the window closed while the box was up).
    auto box = std::make_shared<PendingBox>();
    {
        std::lock_guard lock(boxLock_);
        if (ending_)
            return;
    }
    mailbox_.post([this, box, message, icon] {
        emit boxRequested(message, icon);
        answer(box);
    });
    std::unique_lock lock(boxLock_);
    ++boxesWaiting_;
    boxAnswered_.wait(lock, [&] { return box->answered || ending_; });
    --boxesWaiting_;
}

int CZedrinDoc::boxesWaiting() const
{
    std::lock_guard lock(boxLock_);
    return boxesWaiting_;
}

bool CZedrinDoc::comparing() const { return compare_->busy(); }

void CZedrinDoc::startCompare(const std::string& folder)
{
    if (comparing() || loading_)
        return;
    postStatus("Loading " + QDir::toNativeSeparators(QString::fromStdString(folder)).toStdString() +
               " to compare with, please wait...");
    compare_->load(folder, otherCacheFile ? otherCacheFile(folder) : std::string());
}

void CZedrinDoc::finishCompareLoad(bool loaded)
{
    const std::string folder = QDir::toNativeSeparators(QString::fromStdString(compare_->folder())).toStdString();
    if (!loaded) {
        postStatus(folder + " was not loaded: nothing to compare.");
        return;
    }
    postStatus(folder + " is loaded: the Changes window shows what this install changes.");
    emit comparisonReady();
}
