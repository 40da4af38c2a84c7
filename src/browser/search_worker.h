#pragma once
#include "views/record_search.h"

#include <QObject>
#include <QString>

#include <memory>
#include <shared_mutex>
#include <vector>

class CJobRunner;
class CViewLists;
class IInfocardSource;

// The browser's search over every record: the names come from the filled lists on the window's
// thread; the infocard texts are read once, off that thread while the resource libraries are
// shared with the infocard worker, the first time a search needs them; the search itself runs
// off that thread too. A newer search replaces an older one, whose results never arrive.
// Called on the window's thread.
class CSearchWorker : public QObject {
    Q_OBJECT
public:
    CSearchWorker(IInfocardSource& infocards, std::shared_mutex& gate, CJobRunner& jobs);

    // The lists changed: forgets the records, and stops a search in progress.
    void invalidate();
    // Searches the records of the lists for text; resultsReady follows.
    void search(const QString& text, CViewLists& lists);
    // The infocard texts are read: a search no longer waits for them.
    bool ready() const { return textsRead_; }

signals:
    void resultsReady(const QString& text, const std::vector<SearchHit>& hits);

private:
    IInfocardSource& infocards_;
    std::shared_mutex& gate_;
    CJobRunner& jobs_;
    // The records of the filled lists; only the running search touches them.
    std::shared_ptr<CRecordSearch> records_;
    bool textsRead_ = false;
};
