#pragma once
#include "checks/check_row.h"
#include "checks/indexed_file.h"
#include "loading/install_paths.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class IMessageSink;

// The kinds of file the check reads, by what the game reads them as.
enum class FileKind { Main, // freelancer.ini
                      Equipment,
                      Goods,
                      Ships,
                      Markets,
                      Universe,
                      Solar,
                      Loadouts,
                      Factions, // the groups files and the initial world
                      MBases,
                      NpcShips,
                      FactionProps,
                      System,
                      Asteroid }; // the asteroid and nebula files that systems name
inline constexpr std::size_t kFileKinds = static_cast<std::size_t>(FileKind::Asteroid) + 1;

// One file as the check read it.
struct IndexedFile {
    FileKind kind = FileKind::Main;
    std::string shown; // relative to the install, as found on disk, with '/'
    std::string path;  // as found on disk
    uint32_t order = 0;
    std::string system;                  // a system file's system, lowercased, as the universe names it
    std::unique_ptr<std::string> values; // the keys' values lie in it, where a move of the file leaves them
    std::vector<IndexedKey> keys;
    std::vector<IndexedSection> sections;
};

// Where a problem is written: a key of a section of a file, or a whole section (no key), or a
// whole file (no section).
struct Place {
    const IndexedFile* file = nullptr;
    const IndexedSection* section = nullptr;
    const IndexedKey* key = nullptr;
};

// A file the check asks for: a data path read as kind with the keys wanted, named by a line (no
// file in namedBy: nothing names it), as the file of system when it is a system file.
struct FileRequest {
    FileKind kind = FileKind::Main;
    std::string path;
    std::span<const std::string> keys;
    CheckRow namedBy;
    std::string system;
};

// The files of one install, each read once per kind (and per system) with the keys the check
// wants, found ignoring case; a file that cannot be read or decoded is a problem at the line that
// names it.
class CCheckedInstall {
public:
    CCheckedInstall(const std::string& installDir, IMessageSink* sink);

    // Reads freelancer.ini and sets the data folder from it; false when it cannot be read.
    bool openMain(std::span<const std::string> keys);
    const IndexedFile* main() const { return main_; }

    // The paths of an entry of the game's lists: in the data folder, in DATA/UNIVERSE, in EXE.
    std::string dataPath(std::string_view entry) const { return joinGamePath(dataDir_, entry, separator_); }
    std::string universePath(std::string_view entry) const;
    std::string exePath(std::string_view entry) const;
    // The path as found on disk; nothing when it is not there.
    std::optional<std::string> onDisk(const std::string& path) { return resolver_.resolve(path); }

    // The files asked for, each added in the order asked; per request its file, null when it is
    // not there or cannot be read (a problem at its namedBy then, the row of the line that names
    // the file; at the file itself when namedBy names no file). The files are read and indexed
    // on every core; what they add is added in order, so the report does not depend on timing.
    std::vector<const IndexedFile*> read(const std::vector<FileRequest>& requests,
                                         const std::atomic<bool>* cancel = nullptr);

    const std::deque<IndexedFile>& files() const { return files_; }
    // The problems of reading, in the order found.
    std::vector<CheckRow>& problems() { return problems_; }

private:
    struct Parsed;
    // Reads requests[from, from + count) into found.
    void readSome(const std::vector<FileRequest>& requests, std::size_t from, std::size_t count,
                  std::vector<const IndexedFile*>& found, const std::atomic<bool>* cancel);
    std::string shownPath(const std::string& onDisk) const;
    void problemAt(const CheckRow& namedBy, const std::string& path, std::string problem);

    IMessageSink* sink_;
    std::string installDir_;
    std::string installOnDisk_;
    std::string dataDir_;
    char separator_;
    CPathResolver resolver_;
    std::deque<IndexedFile> files_; // never moved: keys point into their texts
    std::map<std::tuple<FileKind, std::string, std::string>, const IndexedFile*> read_;
    const IndexedFile* main_ = nullptr;
    std::vector<CheckRow> problems_;
    std::vector<std::string> texts_; // per reader thread, the text of the file it reads
};
