#pragma once
#include <QObject>
#include <QString>
#include <QVariant>

// What the infocard page's script can reach over the web channel: the pane's HTML as a property
// (the fragment travels as data, never as script text), the external method "cc", and the
// page's report that it found its division.
class CInfocardBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString infocard READ infocard NOTIFY infocardChanged)
public:
    using QObject::QObject;

    QString infocard() const { return infocard_; }
    void setInfocard(const QString& html);

    // "action1" gives "Wibble"; anything else gives nothing.
    Q_INVOKABLE QVariant cc(const QVariant& argument) const;
    Q_INVOKABLE void pageConnected(bool found);

signals:
    void infocardChanged(const QString& html);
    void connected(bool found);

private:
    QString infocard_;
};
