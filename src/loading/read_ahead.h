#pragma once
#include "loading/cache_stamp.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Reads the files a loader is about to parse on a thread of its own, ahead of the parser: the
// reads (the opens, the stats, the kernel's copies) overlap the parse. Small files are read
// several ahead, up to a budget of bytes; a larger one only when it is next, so that the buffers
// held beside the parser's stay within the budget or one file.
class CReadAhead {
public:
    // Bytes read and not yet taken, beyond the next file.
    static constexpr std::size_t kBudget = std::size_t(2) << 20;

    CReadAhead() = default;
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // Adds files (paths on disk) to read, in the order the caller will take them.
    void queue(const std::vector<std::string>& paths);
    // When path is queued, waits until it is read and hands it over: its state as stat'ed before
    // the read (nothing when it was not there), its bytes swapped into bytes (the caller's buffer
    // is reused for a later file), and whether the read succeeded. Files queued before it are
    // dropped. False when path is not queued, when the thread has not begun it (it is dropped:
    // reading it at once beats waking the thread and waiting), or when it could not be read here:
    // read it yourself.
    bool take(const std::string& path, std::string& bytes, std::optional<FileState>& state, bool& ok);
    // Drops every queued file and stops the thread.
    void stop();

private:
    struct Item {
        std::string path;
        uint64_t id = 0;
        bool reading = false; // the thread has begun it
        bool done = false;
        bool read = false; // false: left to the caller
        bool ok = false;
        std::optional<FileState> state;
        std::string bytes;
    };
    void run();
    // The first queued file not yet read, when the budget allows reading it now.
    Item* nextToRead();
    void dropFront();
    void keepSpare(std::string&& buffer);

    std::mutex mutex_;
    std::condition_variable work_;  // the thread waits for files to read
    std::condition_variable ready_; // the caller waits for its file
    std::deque<Item> queued_;
    uint64_t nextId_ = 0;
    std::size_t heldBytes_ = 0; // of the files read and not taken
    std::vector<std::string> spare_;
    bool stopping_ = false;
    std::thread thread_;
};
