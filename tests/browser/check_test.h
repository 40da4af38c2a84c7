#pragma once
#include <QObject>
#include <QTemporaryDir>

// Check Install: the window over the install check, and Show Source at a row's line.
class CheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowShowsWhatZedrinCliCheckPrints();
    void doubleClickShowsTheFileAtTheLine();
    void reloadChecksAgain();

private:
    QTemporaryDir dir_;
    QString mod_;
};
