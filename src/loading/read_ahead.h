#pragma once
#include "grammars/lexer.h"
#include "loading/cache_stamp.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Reads the files a loader is about to parse on a thread of its own, ahead of the parser, and finds
// their tokens there: the reads (the opens, the stats, the kernel's copies) and the matching of
// the rules overlap the actions of the file before. Small files are read several ahead, up to a
// budget of bytes; a larger one only when it is next, so that the buffers held beside the
// parser's stay within the budget or one file.
class CReadAhead {
public:
    // Bytes read (and of their tokens) and not yet taken, beyond the next file.
    static constexpr std::size_t kBudget = std::size_t(2) << 20;

    CReadAhead() = default;
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // Adds files (paths on disk) to read, in the order the caller will take them; a text file's
    // tokens are found with grammar when one is given (a grammar's kGrammar: it lives as long as
    // the program).
    void queue(const std::vector<std::string>& paths, const CLexer::Grammar* grammar = nullptr);
    // When path is queued, waits until it is read and hands it over: its state as stat'ed before
    // the read (nothing when it was not there), its bytes and tokens swapped into bytes and tokens
    // (the caller's buffers are reused for a later file; no tokens when none were found), and
    // whether the read succeeded. Files queued before it are dropped. False when path is not
    // queued, when the thread has not begun it (it is dropped: reading it at once beats waking the
    // thread and waiting), or when it could not be read here: read it yourself.
    bool take(const std::string& path, std::string& bytes, std::vector<CLexer::Token>& tokens,
              std::optional<FileState>& state, bool& ok);
    // Drops every queued file and stops the thread.
    void stop();

private:
    struct Buffers {
        std::string bytes;
        std::vector<CLexer::Token> tokens;
        std::size_t held() const { return bytes.size() + tokens.size() * sizeof(CLexer::Token); }
    };
    struct Item {
        std::string path;
        const CLexer::Grammar* grammar = nullptr;
        uint64_t id = 0;
        bool reading = false; // the thread has begun it
        bool done = false;
        bool read = false; // false: left to the caller
        bool ok = false;
        std::optional<FileState> state;
        Buffers buffers;
    };
    void run();
    // The first queued file not yet read, when the budget allows reading it now.
    Item* nextToRead();
    void dropFront();
    void keepSpare(Buffers&& buffers);

    std::mutex mutex_;
    std::condition_variable work_;  // the thread waits for files to read
    std::condition_variable ready_; // the caller waits for its file
    std::deque<Item> queued_;
    uint64_t nextId_ = 0;
    std::size_t heldBytes_ = 0; // of the files read and not taken
    std::vector<Buffers> spare_;
    bool stopping_ = false;
    // The caller waits for the file the thread is on: the thread hands it over with the tokens
    // found so far, and the caller matches the rest itself rather than wait.
    std::atomic<bool> hurry_{false};
    std::thread thread_;
};
