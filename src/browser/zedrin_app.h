#pragma once
#include "browser/zedrin_doc.h"

#include <QObject>
#include <QSettings>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CMainFrame;
class CZedrinView;

// The browser: the document (the store, its loader, the install folder setting and the background
// jobs) and the window over it. The first load starts before the window is made.
class CZedrinApp : public QObject {
    Q_OBJECT
public:
    CZedrinApp(CZedrinDoc::RegistryFactory registry, std::string cachePath);
    ~CZedrinApp() override;

    // Makes the window, shows it maximised and starts the first load (from the cache when it
    // can). install, when given, is opened for this run instead of the stored folder.
    void InitInstance(const std::optional<std::string>& install, bool show = true);
    // Its two halves. The program starts the load before Qt's application exists, so that the
    // cache is read while Qt starts and the window is made; the load's texts wait for the window.
    void startFirstLoad(const std::optional<std::string>& install);
    void makeWindow(bool show = true);

    CZedrinDoc& doc() { return *doc_; }
    CMainFrame* frame() const { return frame_.get(); }
    CZedrinView* mainView = nullptr;
    // Whether the infocard pane's web view starts after the first load.
    bool startInfocardPane = true;
    // Where the window's layout is kept; tests give a file of their own.
    std::function<std::unique_ptr<QSettings>()> layoutSettings;

private:
    std::unique_ptr<CZedrinDoc> doc_;
    // Goes before the document it observes.
    std::unique_ptr<CMainFrame> frame_;
};
