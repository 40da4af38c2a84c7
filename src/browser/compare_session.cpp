#include "browser/compare_session.h"

#include "browser/job_runner.h"
#include "shell/exceptions.h"
#include "views/tools_sources.h"

#include <mutex>

CCompareSession::CCompareSession(CGameData& store, INameSource& names, std::shared_mutex& gate, CJobRunner& jobs)
    : store_(store), names_(names), gate_(gate), otherTools_(otherStore_), otherNames_(makeNameSource(otherTools_)),
      jobs_(jobs)
{
    otherTools_.setSink(this);
    // Every job's end, its result delivered or dropped, frees the session for the next.
    connect(&jobs_, &CJobRunner::finished, this, [this](JobKind kind) {
        if (kind != JobKind::CompareLoad && kind != JobKind::CompareTable)
            return;
        busy_ = false;
        startNextTable();
        emit busyChanged();
    });
}

void CCompareSession::showMessage(const std::string& text, MessageIcon icon)
{
    mailbox_.post([this, text = QString::fromStdString(text), icon] { emit message(text, icon); });
}

void CCompareSession::load(const std::string& folder, const std::string& cacheFile)
{
    if (busy_)
        return;
    folder_ = folder;
    loaded_ = false;
    wanted_.reset();
    changes_.clear();
    otherTools_.cachePath = cacheFile;
    busy_ = true;
    emit busyChanged();
    jobs_.submit<bool>(
        JobKind::CompareLoad,
        [this](const CJobRunner::Token&) {
            try {
                const bool ok = otherTools_.Load(folder_.c_str(), false);
                // A broken file still leaves the rest to compare, as a load of the install in use does.
                return ok || otherStore_.bases.count() != 0 || otherStore_.factions.count() != 0 ||
                       otherStore_.commodities.count() != 0 || otherStore_.ships.count() != 0;
            } catch (...) {
                ReportException(std::current_exception(), "CCompareSession::load");
                return false;
            }
        },
        [this](bool usable) {
            loaded_ = usable;
            emit loadFinished(loaded_);
        });
}

void CCompareSession::requestChanges(const std::string& list)
{
    wanted_ = list;
    startNextTable();
}

void CCompareSession::setMainLoading(bool loading)
{
    mainLoading_ = loading;
    // A table made from the records before the load is stale.
    jobs_.cancel(JobKind::CompareTable);
    if (!loading)
        startNextTable();
}

void CCompareSession::startNextTable()
{
    if (busy_ || !loaded_ || mainLoading_ || !wanted_)
        return;
    const std::string list = *wanted_;
    wanted_.reset();
    busy_ = true;
    emit busyChanged();
    jobs_.submit<std::vector<ChangeRow>>(
        JobKind::CompareTable,
        [this, list](const CJobRunner::Token&) {
            try {
                KeyedRows before = keyedRows(list, otherStore_, *otherNames_);
                // The store in use changes only under the gate, held alone by its load.
                std::shared_lock gate(gate_);
                return changeRows(before, keyedRows(list, store_, names_));
            } catch (...) {
                ReportException(std::current_exception(), "CCompareSession::requestChanges");
                return std::vector<ChangeRow>();
            }
        },
        [this, list](std::vector<ChangeRow> table) {
            // A newer request since: this table is not wanted.
            if (wanted_)
                return;
            changes_ = std::move(table);
            emit changesReady(QString::fromStdString(list));
        });
}
