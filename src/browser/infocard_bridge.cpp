/*
 * Holds the pane's HTML and signals each time it is set, even when the text is the same as before.
 */
#include "browser/infocard_bridge.h"

void CInfocardBridge::setInfocard(const QString& html)
{
    infocard_ = html;
    emit infocardChanged(infocard_);
}

QVariant CInfocardBridge::cc(const QVariant& argument) const
{
    if (argument.typeId() == QMetaType::QString && argument.toString() == QLatin1String("action1"))
        return QStringLiteral("Wibble");
    return {};
}

void CInfocardBridge::pageConnected(bool found) { emit connected(found); }
