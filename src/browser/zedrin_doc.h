#pragma once
#include "browser/thread_mailbox.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "shell/message_sink.h"
#include "views/list_sources.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace platform {
class IRegistry;
}
class CCompareSession;
class CInfoThread;
class CJobRunner;
class CRouteWorker;
class CSearchWorker;
class CTravelSource;

// The browser's data without any widget: the install folder setting, the store and its loader,
// the load gate and every background job (the load, infocard texts, the search, comparisons,
// the travel data, trade routes).
// At most one load runs. The windows observe it through its signals, which arrive on the
// window's thread; it knows no window. It is the loaders' message sink: the first load starts
// before the window is made, so its texts wait for the window's event loop.
class CZedrinDoc : public QObject, public IMessageSink {
    Q_OBJECT
public:
    // Opens the registry the setting lives in, for each read or write.
    using RegistryFactory = std::function<std::unique_ptr<platform::IRegistry>()>;

    CZedrinDoc(RegistryFactory registry, std::string cachePath);
    ~CZedrinDoc() override;

    void ReadIni();
    // The install folder the registry stores, else the default one.
    std::string storedFolder() const;
    void WriteIni();
    std::string installDir;
    // The cache file of another install opened for a comparison (empty: none); null: no cache.
    std::function<std::string(const std::string& install)> otherCacheFile;

    // On the window's thread: announces the load (the lists empty themselves) and starts it;
    // force skips the cache. Nothing while a load runs.
    void StartLoad(bool force);
    // Stores a folder the user chose and loads it (only when no load runs).
    void changeFolder(const std::string& folder);
    bool loading() const { return loading_; }

    // On the window's thread: loads folder beside the install in use, for a comparison.
    void startCompare(const std::string& folder);
    // A comparison's install is loading or a changes table is being made.
    bool comparing() const;

    CGameData& store() { return store_; }
    CTools& tools() { return tools_; }
    INameSource& names() { return *names_; }
    CJobRunner& jobs() { return *jobs_; }
    CInfoThread& infoThread() { return *infoThread_; }
    CSearchWorker& searchWorker() { return *search_; }
    CTravelSource& travel() { return *travel_; }
    CRouteWorker& routeWorker() { return *routes_; }
    CCompareSession& compareSession() { return *compare_; }

    // From any thread: a box (another thread waits until it is answered or this object ends; on
    // the window's thread the handler goes on and the box follows) and a status text (posted).
    void showMessage(const std::string& text, MessageIcon icon) override;
    void postStatus(const std::string& text) override;
    // How many other threads wait for a box to be answered.
    int boxesWaiting() const;

signals:
    // A load starts: whatever points into the store goes.
    void loadStarted();
    // The load is over: the lists fill from the store (ok tells whether the load succeeded).
    void listsReady(bool ok);
    // Loading ended or a comparison's state changed: the commands follow.
    void commandsChanged();
    // After listsReady, once the load is over in every respect.
    void loadFinished(bool ok);
    void statusText(const QString& text);
    // A box to show; it is answered when the handler returns.
    void boxRequested(const QString& text, MessageIcon icon);
    // Another install is loaded for a comparison: its changes can be shown.
    void comparisonReady();

private:
    // Made on the load's thread, waited for there, answered on the window's thread.
    struct PendingBox {
        bool answered = false;
    };
    void finishLoad(bool ok);
    void finishCompareLoad(bool loaded);
    void answer(const std::shared_ptr<PendingBox>& box);

    RegistryFactory registry_;
    CGameData store_;
    CTools tools_;
    std::unique_ptr<INameSource> names_;
    std::unique_ptr<IInfocardSource> infocards_;
    // Held alone by a load, shared by the jobs that read the store or the resource libraries.
    std::shared_mutex loadGate_;
    bool loading_ = false;
    mutable std::mutex boxLock_;
    std::condition_variable boxAnswered_;
    bool ending_ = false; // no box waits any more
    int boxesWaiting_ = 0;
    // Status texts and boxes from the jobs' threads.
    CThreadMailbox mailbox_;
    // The jobs end before what they read.
    std::unique_ptr<CJobRunner> jobs_;
    std::unique_ptr<CInfoThread> infoThread_;
    std::unique_ptr<CSearchWorker> search_;
    std::unique_ptr<CTravelSource> travel_;
    std::unique_ptr<CRouteWorker> routes_;
    std::unique_ptr<CCompareSession> compare_;
};
