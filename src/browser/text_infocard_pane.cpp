#include "browser/text_infocard_pane.h"

#include <QTimer>

CTextInfocardPane::CTextInfocardPane(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CTextInfocardPane::loadPage()
{
    QTimer::singleShot(0, this, [this] {
        if (onReady)
            onReady();
        if (onConnected)
            onConnected();
    });
}

void CTextInfocardPane::setInfocardHtml(const QString& html)
{
    // The caption the web pane's page shows above its division.
    setHtml(QStringLiteral("<p><b>infocard</b></p>") + html);
}

// Empty data, not a null value: for a null value the document would read a local file itself.
QVariant CTextInfocardPane::loadResource(int, const QUrl&) { return QByteArray(); }
