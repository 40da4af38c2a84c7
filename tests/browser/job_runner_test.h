#pragma once
#include <QObject>

// The runner of the browser's background work and the mailbox its threads post through.
class JobRunnerTest : public QObject {
    Q_OBJECT
private slots:
    void postedCallsRunOnTheOwnersThreadInOrder();
    void aNewerJobCancelsTheRunningOneAndOnlyItsResultArrives();
    void theRunnersEndWaitsForTheJobAndDropsItsResult();
};
