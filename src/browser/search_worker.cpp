/*
 * Runs each search as a job over one set of records, collected from the lists at the first search
 * and kept until invalidate. The job reads the infocard texts if the set lacks them, then looks
 * for the text; a failed or stopped read gives no hits at all, and no signal.
 */
#include "browser/search_worker.h"

#include "browser/job_runner.h"
#include "shell/exceptions.h"

#include <mutex>
#include <optional>

CSearchWorker::CSearchWorker(IInfocardSource& infocards, std::shared_mutex& gate, CJobRunner& jobs)
    : infocards_(infocards), gate_(gate), jobs_(jobs)
{
}

void CSearchWorker::invalidate()
{
    jobs_.cancel(JobKind::Search);
    records_.reset();
    textsRead_ = false;
}

void CSearchWorker::search(const QString& text, CViewLists& lists)
{
    if (!records_) {
        records_ = std::make_shared<CRecordSearch>();
        records_->collect(lists);
    }
    using Hits = std::optional<std::vector<SearchHit>>;
    jobs_.submit<Hits>(
        JobKind::Search,
        [this, records = records_, needle = text.toStdString()](const CJobRunner::Token& token) -> Hits {
            try {
                if (!records->textsRead()) {
                    // Only reading the texts needs the gate; it is released before find.
                    std::shared_lock gate(gate_);
                    if (!records->readTexts(infocards_, token.flag()))
                        return std::nullopt;
                }
                return records->find(needle);
            } catch (...) {
                ReportException(std::current_exception(), "CSearchWorker::readTexts");
                return std::nullopt;
            }
        },
        [this, text](Hits hits) {
            if (!hits)
                return;
            textsRead_ = true;
            emit resultsReady(text, *hits);
        });
}
