#include "browser/compare_session.h"

#include "shell/exceptions.h"
#include "views/tools_sources.h"

#include <mutex>

CCompareSession::CCompareSession(CGameData& store, INameSource& names, std::shared_mutex& gate)
    : store_(store), names_(names), gate_(gate), otherTools_(otherStore_), otherNames_(makeNameSource(otherTools_))
{
    otherTools_.setSink(this);
}

CCompareSession::~CCompareSession()
{
    if (thread_.joinable())
        thread_.join();
}

void CCompareSession::showMessage(const std::string& text, MessageIcon icon)
{
    QMetaObject::invokeMethod(
        this, [this, text = QString::fromStdString(text), icon] { emit message(text, icon); }, Qt::QueuedConnection);
}

void CCompareSession::run(std::function<void()> job, std::function<void()> done)
{
    busy_ = true;
    emit busyChanged();
    thread_ = std::thread([this, job = std::move(job), done = std::move(done)] {
        job();
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                thread_.join();
                busy_ = false;
                done();
                startNextTable();
                emit busyChanged();
            },
            Qt::QueuedConnection);
    });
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
    auto usable = std::make_shared<bool>(false);
    run(
        [this, usable] {
            try {
                const bool ok = otherTools_.Load(folder_.c_str(), false);
                // A broken file still leaves the rest to compare, as a load of the install in use does.
                *usable = ok || otherStore_.bases.count() != 0 || otherStore_.factions.count() != 0 ||
                          otherStore_.commodities.count() != 0 || otherStore_.ships.count() != 0;
            } catch (...) {
                ReportException(std::current_exception(), "CCompareSession::load");
            }
        },
        [this, usable] {
            loaded_ = *usable;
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
    ++generation_;
    if (!loading)
        startNextTable();
}

void CCompareSession::startNextTable()
{
    if (busy_ || !loaded_ || mainLoading_ || !wanted_)
        return;
    const std::string list = *wanted_;
    wanted_.reset();
    const unsigned generation = generation_;
    auto table = std::make_shared<std::vector<ChangeRow>>();
    run(
        [this, list, table] {
            try {
                KeyedRows before = keyedRows(list, otherStore_, *otherNames_);
                // The store in use changes only under the gate, held alone by its load.
                std::shared_lock gate(gate_);
                *table = changeRows(before, keyedRows(list, store_, names_));
            } catch (...) {
                ReportException(std::current_exception(), "CCompareSession::requestChanges");
            }
        },
        [this, list, table, generation] {
            // A newer request or a load of the store in use since: this table is not wanted.
            if (generation != generation_ || wanted_)
                return;
            changes_ = std::move(*table);
            emit changesReady(QString::fromStdString(list));
        });
}
