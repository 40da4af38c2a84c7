#pragma once
#include "views/record_search.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <shared_mutex>
#include <thread>

class CViewLists;
class IInfocardSource;

// The browser's search over every record: the names come from the filled lists on the window's
// thread; the infocard texts are read once, on a thread of their own while the resource
// libraries are shared with the infocard worker, the first time a search needs them.
class CSearchWorker : public QObject {
    Q_OBJECT
public:
    CSearchWorker(IInfocardSource& infocards, std::shared_mutex& gate);
    ~CSearchWorker() override;

    // The lists changed: forgets the records, and stops a reading in progress.
    void invalidate();
    // Takes the records from the lists and starts reading their infocards, unless done or under
    // way; textsRead follows (at once, when they are read already).
    void prepare(CViewLists& lists);
    bool ready() const { return state_ == State::Ready; }
    std::vector<SearchHit> find(const QString& text) const;

signals:
    void textsRead();

private:
    enum class State { Stale,
                       Reading,
                       Ready };
    void stopReading();

    IInfocardSource& infocards_;
    std::shared_mutex& gate_;
    CRecordSearch search_;
    State state_ = State::Stale;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    unsigned generation_ = 0; // a reading's result counts only while nothing changed since
};
