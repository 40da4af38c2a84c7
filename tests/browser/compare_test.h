#pragma once
#include <QObject>
#include <QTemporaryDir>

// Compare With Install: another install loaded beside the one in use, and the Changes window.
class CompareTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void changesEqualZedrinCliDiffForEachList();
    void filterSortAndExportAsTheLists();
    void doubleClickSelectsTheRecordInTheMainWindow();
    void wrongFolderGivesItsMessageAndNoWindow();
    void folderNamedWithMarkupShowsAsWritten();
    void reloadOrEndWhileTheOtherInstallLoads();

private:
    QTemporaryDir dir_;
    QString mod_;
};
