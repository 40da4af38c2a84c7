#include "browser/search_worker.h"

#include "shell/exceptions.h"

#include <mutex>

CSearchWorker::CSearchWorker(IInfocardSource& infocards, std::shared_mutex& gate) : infocards_(infocards), gate_(gate) {}

CSearchWorker::~CSearchWorker() { stopReading(); }

void CSearchWorker::stopReading()
{
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
    cancel_ = false;
}

void CSearchWorker::invalidate()
{
    stopReading();
    ++generation_;
    state_ = State::Stale;
}

void CSearchWorker::prepare(CViewLists& lists)
{
    if (state_ == State::Ready) {
        emit textsRead();
        return;
    }
    if (state_ == State::Reading)
        return;
    search_.collect(lists);
    state_ = State::Reading;
    const unsigned generation = ++generation_;
    thread_ = std::thread([this, generation] {
        bool ok = false;
        try {
            std::shared_lock gate(gate_);
            ok = search_.readTexts(infocards_, &cancel_);
        } catch (...) {
            ReportException(std::current_exception(), "CSearchWorker::readTexts");
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, ok] {
                if (generation != generation_)
                    return; // invalidated meanwhile: that reading was joined already
                if (thread_.joinable())
                    thread_.join();
                state_ = ok ? State::Ready : State::Stale;
                if (ok)
                    emit textsRead();
            },
            Qt::QueuedConnection);
    });
}

std::vector<SearchHit> CSearchWorker::find(const QString& text) const
{
    if (state_ != State::Ready)
        return {};
    return search_.find(text.toStdString());
}
