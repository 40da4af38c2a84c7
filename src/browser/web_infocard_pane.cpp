/*
 * Shows infocards in a locked-down web view. The constructor ties together a profile that filters
 * requests, a page that refuses navigation and a web channel carrying the bridge. loadPage puts in
 * the fixed page, whose injected script connects to the bridge, shows the current card and follows
 * its changes; later cards travel through the bridge alone. Event filters on the view and its
 * child widgets swallow the keys that would leave or reload the page.
 */
#include "browser/web_infocard_pane.h"

#include "browser/infocard_bridge.h"
#include "browser/infocard_page.h"

#include <QChildEvent>
#include <QFile>
#include <QKeyEvent>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// The page's own script: the division follows the bridge's property, and window.external.cc
// calls the bridge (the channel is asynchronous, so it returns a promise).
constexpr const char* kPageScript = R"(
(function () {
    new QWebChannel(qt.webChannelTransport, function (channel) {
        var bridge = channel.objects.zedrin;
        window.external = {
            cc: function (text) {
                return new Promise(function (resolve) { bridge.cc(text, resolve); });
            }
        };
        var division = document.getElementById("infocard");
        if (division) {
            division.innerHTML = bridge.infocard;
            // Each new card starts at its first line.
            bridge.infocardChanged.connect(function (html) {
                division.innerHTML = html;
                window.scrollTo(0, 0);
            });
        }
        bridge.pageConnected(division !== null);
    });
})();
)";

// Refuses every request but the page itself: a mod's infocard cannot reach the network or the disk.
class RefuseRequests : public QWebEngineUrlRequestInterceptor {
public:
    explicit RefuseRequests(CWebInfocardPane& pane) : QWebEngineUrlRequestInterceptor(&pane), pane_(pane) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // Content set by setContent arrives as a data: URL of the main frame. Both tests are
        // needed: a data: address asked for by a frame or an image inside a card fails the second
        // one and is blocked.
        if (info.requestUrl().scheme() == QLatin1String("data") &&
            info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        info.block(true);
        // Queued, with the URL copied, because info serves this call alone and a handler of
        // requestRefused should not run inside the interceptor.
        QMetaObject::invokeMethod(
            &pane_, [pane = &pane_, url = info.requestUrl()] { emit pane->requestRefused(url); },
            Qt::QueuedConnection);
    }

private:
    CWebInfocardPane& pane_;
};

// Navigates only to the page: links and scripts of the fragments go nowhere.
class InfocardPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    // A permit for one navigation: loadPage sets it, and the next request uses it up, even one
    // that is refused.
    bool allowNext = false;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        const bool ok = allowNext && isMainFrame && url.scheme() == QLatin1String("data");
        allowNext = false;
        return ok;
    }
};

QWebEngineScript script(const QString& name, const QString& source)
{
    QWebEngineScript s;
    s.setName(name);
    s.setSourceCode(source);
    // At this point the document's elements exist, so getElementById can find the division. The
    // main world is the one in which the page's own scripts would see window.external.
    s.setInjectionPoint(QWebEngineScript::DocumentReady);
    s.setWorldId(QWebEngineScript::MainWorld);
    s.setRunsOnSubFrames(false);
    return s;
}

QString channelLibrary()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // On failure the source stays empty, QWebChannel is undefined for the page's script, and
    // connected does not follow.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

CWebInfocardPane::CWebInfocardPane(QWidget* parent)
    : QWidget(parent),
      profile_(new QWebEngineProfile(this)), // off the record: no cache or cookies on disk
      bridge_(new CInfocardBridge(this)),
      channel_(new QWebChannel(this)),
      view_(new QWebEngineView(this))
{
    profile_->setUrlRequestInterceptor(new RefuseRequests(*this));
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    // The view is the page's parent, so deleting the view in the destructor takes the page along
    // while the profile still exists.
    auto* page = new InfocardPage(profile_, view_);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // The library goes in ahead of the script that constructs its QWebChannel.
    page->scripts().insert(script(QStringLiteral("qwebchannel"), channelLibrary()));
    page->scripts().insert(script(QStringLiteral("infocard"), QString::fromLatin1(kPageScript)));
    // The name must stay the one kPageScript looks up in channel.objects.
    channel_->registerObject(QStringLiteral("zedrin"), bridge_);
    page->setWebChannel(channel_);
    view_->setPage(page);

    connect(view_, &QWebEngineView::loadFinished, this, [this] {
        // Whatever the load's flag says, the page is as ready as it will be: the command opens.
        watchKeys();
        // A page loaded again finishes again; readySent_ keeps ready and onReady to the first
        // time.
        if (!readySent_) {
            readySent_ = true;
            emit ready();
            if (onReady)
                onReady();
        }
    });
    connect(bridge_, &CInfocardBridge::connected, this, [this](bool found) {
        if (found) {
            emit connected();
            if (onConnected)
                onConnected();
        }
    });
}

CWebInfocardPane::~CWebInfocardPane()
{
    // The page goes before the profile it uses.
    delete view_;
}

void CWebInfocardPane::loadPage()
{
    // The permit has to be set right before setContent, or acceptNavigationRequest would refuse
    // the page itself.
    static_cast<InfocardPage*>(view_->page())->allowNext = true;
    view_->page()->setContent(QByteArray(kInfocardPageText.data(), static_cast<int>(kInfocardPageText.size())),
                              QStringLiteral("text/html;charset=UTF-8"));
}

// The page is not touched here. The script reads the bridge's property when it connects and
// follows its change signal from then on, so a card may be set before the page is up.
void CWebInfocardPane::setInfocardHtml(const QString& html) { bridge_->setInfocard(html); }

void CWebInfocardPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the view, so it is sized by hand.
    view_->setGeometry(rect());
}

// Runs after each load, since the focus proxy, the widget that really receives the keys, may be
// another one by then. Installing the same filter twice does no harm: Qt keeps one entry per
// filter object.
void CWebInfocardPane::watchKeys()
{
    view_->installEventFilter(this);
    if (QWidget* proxy = view_->focusProxy())
        proxy->installEventFilter(this);
}

bool CWebInfocardPane::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        // No going back, no reload.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Accepting a ShortcutOverride asks Qt to send the key as a press instead of firing a
        // shortcut, so that event is passed on; the press and release that follow are stopped
        // here.
        if (key == Qt::Key_Backspace || key == Qt::Key_F5) {
            event->accept();
            return event->type() != QEvent::ShortcutOverride;
        }
        break;
    }
    case QEvent::ChildAdded:
        // Widgets added below a watched one get the filter as well, so a child made later cannot
        // take the keys unseen. The cast drops children that are no widgets.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
