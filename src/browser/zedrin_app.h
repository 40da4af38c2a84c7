#pragma once
#include "browser/location_dialog.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "shell/message_sink.h"
#include "views/list_sources.h"
#include "views/view_lists.h"

#include <QObject>
#include <QSettings>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>

namespace platform {
class IRegistry;
}
class CChangesWindow;
class CCompareSession;
class CInfoThread;
class CMainFrame;
class CSearchWorker;
class CZedrinView;

// The browser: the store and its loader, the window, the install folder setting and the load
// thread. At most one load runs; while it does, Location, Reload and Exit are disabled and the
// window does not close. The app is the loader's message sink: the first load starts before the
// window is made, so its texts go through the app to the window, on the window's thread.
class CZedrinApp : public QObject, public IMessageSink {
    Q_OBJECT
public:
    // Opens the registry the setting lives in, for each read or write.
    using RegistryFactory = std::function<std::unique_ptr<platform::IRegistry>()>;

    CZedrinApp(RegistryFactory registry, std::string cachePath);
    ~CZedrinApp() override;

    // Makes the window, shows it maximised and starts the first load (from the cache when it
    // can). install, when given, is opened for this run instead of the stored folder.
    void InitInstance(const std::optional<std::string>& install, bool show = true);
    // Its two halves. The program starts the load before Qt's application exists, so that the
    // cache is read while Qt starts and the window is made; the load's texts wait for the window.
    void startFirstLoad(const std::optional<std::string>& install);
    void makeWindow(bool show = true);

    void ReadIni();
    // The install folder the registry stores, else the default one.
    std::string storedFolder() const;
    void WriteIni();
    // Empties the lists and starts the load thread; force skips the cache.
    void StartLoad(bool force);

    void OnLocation();
    // What the Location dialog's end does: a changed folder accepted with OK is stored and loaded.
    void applyLocation(bool accepted, const CLocationDlg& dialog);
    void OnReload() { StartLoad(true); }
    // "Compare With Install...": picks a folder and compares the install in use against it.
    void OnCompare();
    // Loads folder beside the install in use, off this thread; the Changes window follows.
    void startCompare(const std::string& folder);
    // A comparison's install is loading or a changes table is being made.
    bool comparing() const;
    CCompareSession& compareSession() { return *compare_; }
    // The Changes window; null before the first comparison.
    CChangesWindow* changesWindow() const { return changes_; }
    // The cache file of another install opened for a comparison (empty: none); null: no cache.
    std::function<std::string(const std::string& install)> otherCacheFile;
    void OnAbout();
    // Show blank items: while a load runs only the setting changes; the load's fill follows it.
    void OnShowBlank();

    bool loading() const { return loading_; }
    CMainFrame* frame() const { return frame_.get(); }
    CTools& tools() { return tools_; }
    CGameData& store() { return store_; }

    std::string installDir;
    CZedrinView* mainView = nullptr;
    FolderPicker folderPicker = BrowseForFolder;
    // Whether the infocard pane's web view starts after the first load (runs without a user and
    // most tests leave it out).
    bool startInfocardPane = true;
    CInfoThread& infoThread() { return *infoThread_; }
    CSearchWorker& searchWorker() { return *search_; }
    // Where the window's layout is kept; tests give a file of their own.
    std::function<std::unique_ptr<QSettings>()> layoutSettings;
    // Stores the window's layout (the window does when it closes).
    void saveLayout();

    // From any thread: a box in the window (another thread waits for it; on this thread the
    // handler goes on and the box follows) and a status text (posted).
    void showMessage(const std::string& text, MessageIcon icon) override;
    void postStatus(const std::string& text) override;

signals:
    // The lists are filled after a load; ok tells whether the load succeeded.
    void loadFinished(bool ok);

private:
    void LoadThread(bool force);
    // On the window's thread once the load thread is done: fills the view, ends the load.
    void finishLoad(bool ok);
    void setLoading(bool loading);
    // On the window's thread once a comparison's install is loaded.
    void finishCompareLoad(bool loaded);
    // Applies the stored layout of each list not yet restored whose columns match.
    void restoreListLayouts();

    RegistryFactory registry_;
    CGameData store_;
    CTools tools_;
    std::unique_ptr<INameSource> names_;
    std::unique_ptr<IInfocardSource> infocards_;
    // Held alone by a load, shared by the infocard worker while it reads the resource libraries.
    std::shared_mutex loadGate_;
    std::unique_ptr<CInfoThread> infoThread_;
    std::unique_ptr<CSearchWorker> search_;
    std::array<bool, kListCount> listRestored_{};
    std::unique_ptr<CMainFrame> frame_;
    // Ends before the window, whose texts it posts, and the store it reads.
    std::unique_ptr<CCompareSession> compare_;
    CChangesWindow* changes_ = nullptr; // a child of the window
    std::thread loadThread_;
    bool loading_ = false;
};
