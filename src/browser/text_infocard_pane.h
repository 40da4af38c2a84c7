#pragma once
#include "browser/infocard_pane.h"

#include <QTextBrowser>

// The infocard pane where Qt has no web engine (Qt for Windows built with MinGW): the same
// converted HTML in Qt's rich-text view, read-only. It loads nothing (no image, style sheet or
// link is fetched from the network or the disk), follows no link and runs no script; the page's
// script bridge is absent.
class CTextInfocardPane : public QTextBrowser, public IInfocardPane {
    Q_OBJECT
public:
    explicit CTextInfocardPane(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    // Nothing to load: ready and connected follow at once, on the next turn of the event loop as
    // the web pane's do.
    void loadPage() override;
    void setInfocardHtml(const QString& html) override;

    QVariant loadResource(int type, const QUrl& name) override;
};
