#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A file's size and modification time (nanoseconds since the epoch), as one stat gives them.
struct FileState {
    uint64_t size = 0;
    int64_t mtime = 0;
    bool operator==(const FileState&) const = default;
};

// The state of the file at path; nothing when it cannot be stat'ed.
std::optional<FileState> statFile(const std::string& path);

// The state of the folder at path, which changes when an entry is added, removed or renamed;
// nothing when it cannot be stat'ed, or when it changed so recently that a further change within
// the same tick of the file system's clock would not show.
std::optional<FileState> statFolder(const std::string& path);

// A folder the load listed to find its files ignoring case: a name added there can be the one a
// new load finds (goods.ini beside Goods.ini) while every stamped file stays as it was.
struct StampedFolder {
    std::string path;
    // Nothing when statFolder gave nothing: the check then looks for the files again.
    std::optional<FileState> state;
};
