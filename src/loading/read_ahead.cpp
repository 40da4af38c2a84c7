#include "loading/read_ahead.h"

#include "loading/bini_decompressor.h"
#include "loading/file_access.h"

#include <algorithm>

CReadAhead::~CReadAhead() { stop(); }

void CReadAhead::queue(const std::vector<std::string>& paths, const CLexer::Grammar* grammar)
{
    if (paths.empty())
        return;
    {
        const std::lock_guard lock(mutex_);
        for (const std::string& path : paths) {
            Item item;
            item.path = path;
            item.grammar = grammar;
            item.id = nextId_++;
            queued_.push_back(std::move(item));
        }
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

void CReadAhead::keepSpare(Buffers&& buffers)
{
    // Two spare buffers serve the thread; more would only hold memory.
    if ((buffers.bytes.capacity() || buffers.tokens.capacity()) && spare_.size() < 2)
        spare_.push_back(std::move(buffers));
}

void CReadAhead::dropFront()
{
    Item& front = queued_.front();
    if (front.done)
        heldBytes_ -= front.buffers.held();
    keepSpare(std::move(front.buffers));
    queued_.pop_front();
}

bool CReadAhead::take(const std::string& path, std::string& bytes, std::vector<CLexer::Token>& tokens,
                      std::optional<FileState>& state, bool& ok)
{
    std::unique_lock lock(mutex_);
    const auto found = std::find_if(queued_.begin(), queued_.end(), [&](const Item& item) { return item.path == path; });
    if (found == queued_.end())
        return false;
    // A file the caller skipped is not waited for.
    for (auto skipped = found - queued_.begin(); skipped > 0; --skipped)
        dropFront();
    if (!queued_.front().reading) {
        dropFront();
        return false;
    }
    if (!queued_.front().done) {
        hurry_.store(true, std::memory_order_relaxed);
        ready_.wait(lock, [&] { return stopping_ || queued_.front().done; });
        if (stopping_)
            return false;
    }
    Item& front = queued_.front();
    const bool read = front.read;
    if (read) {
        heldBytes_ -= front.buffers.held();
        bytes.swap(front.buffers.bytes);
        tokens.swap(front.buffers.tokens);
        state = front.state;
        ok = front.ok;
        front.done = false; // its buffers are the caller's now
    }
    dropFront();
    // The thread, when it waits for the budget, goes on once half of it is free: fewer wake-ups.
    const bool wake = heldBytes_ < kBudget / 2;
    lock.unlock();
    if (wake)
        work_.notify_one();
    return read;
}

void CReadAhead::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
        heldBytes_ = 0;
    }
    work_.notify_one();
    ready_.notify_all();
    if (thread_.joinable())
        thread_.join();
    const std::lock_guard lock(mutex_);
    spare_.clear();
    stopping_ = false;
}

CReadAhead::Item* CReadAhead::nextToRead()
{
    const auto next = std::find_if(queued_.begin(), queued_.end(), [](const Item& item) { return !item.done; });
    if (next == queued_.end())
        return nullptr;
    return next == queued_.begin() || heldBytes_ < kBudget ? &*next : nullptr;
}

void CReadAhead::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Item* next = nullptr;
        work_.wait(lock, [&] { return stopping_ || (next = nextToRead()) != nullptr; });
        if (stopping_)
            return;
        next->reading = true;
        hurry_.store(false, std::memory_order_relaxed);
        const std::string path = next->path;
        const CLexer::Grammar* grammar = next->grammar;
        const uint64_t id = next->id;
        Buffers buffers;
        if (!spare_.empty()) {
            buffers = std::move(spare_.back());
            spare_.pop_back();
        }
        lock.unlock();

        // Taken before the file is read: a change made while it is read shows at the next start.
        const std::optional<FileState> state = statFile(path);
        bool read = true;
        bool ok = false;
        try {
            ok = readWholeFile(path, buffers.bytes);
            // A binary file's tokens are those of the text it decodes to: the caller's work.
            if (!ok || !grammar || CBiniDecompressor::isBini(buffers.bytes) ||
                !CLexer::tokenize(*grammar, buffers.bytes, buffers.tokens, &hurry_))
                buffers.tokens.clear();
        } catch (...) {
            // Out of memory: the caller reads the file itself and reports what goes wrong there.
            read = false;
            buffers = Buffers();
        }

        lock.lock();
        // The caller may have moved past this file while it was read.
        const auto item = std::find_if(queued_.begin(), queued_.end(), [&](const Item& i) { return i.id == id; });
        if (item == queued_.end()) {
            keepSpare(std::move(buffers));
            continue;
        }
        item->done = true;
        item->read = read;
        item->ok = ok;
        item->state = state;
        item->buffers = std::move(buffers);
        heldBytes_ += item->buffers.held();
        if (item == queued_.begin())
            ready_.notify_one();
    }
}
