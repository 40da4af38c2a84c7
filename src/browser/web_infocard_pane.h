#pragma once
#include "browser/infocard_pane.h"

#include <QWidget>

class CInfocardBridge;
class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

// The infocard pane: a web view of its own that shows the fixed page and puts each fragment into
// its division. The page loads nothing from the network or the disk, cannot navigate, and its
// script reaches only the bridge.
class CWebInfocardPane : public QWidget, public IInfocardPane {
    Q_OBJECT
public:
    explicit CWebInfocardPane(QWidget* parent = nullptr);
    ~CWebInfocardPane() override;

    QWidget* widget() override { return this; }

    // Puts the page into the view; ready() follows, then connected() once the page's script has
    // found the division.
    void loadPage() override;
    void setInfocardHtml(const QString& html) override;
    QWebEngineView* webView() const { return view_; }

signals:
    void ready();
    void connected();
    void requestRefused(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void watchKeys();

    QWebEngineProfile* profile_;
    CInfocardBridge* bridge_;
    QWebChannel* channel_;
    QWebEngineView* view_;
    bool readySent_ = false;
};
