/*
 * Gathers the nicknames and resource ids that an install's INI files write, each with its file and
 * line. The main INI comes first because it gives the data folder and the list of files; those are
 * read next, and the system files that the universe files name come last. CIndexFiles turns a path
 * into text and a relative name, and CIndexReader lexes that text and adds to the one index. A
 * listener handed to each read picks out the keys that lead to further files.
 */
#include "loading/install_index.h"

#include "grammars/key_lexer.h"
#include "grammars/value_scanners.h"
#include "loading/bini_decompressor.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"
#include "shell/message_sink.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace {

// Keys of this form name a resource id in the game's files.
bool isIdKey(std::string_view lowerName)
{
    // The comparison heeds case, so the name must already be lowercased, as key() does.
    return lowerName.starts_with("ids_") || lowerName.starts_with("strid_");
}

// A whole value of decimal digits that fits 32 bits and is not 0 (which names nothing).
std::optional<uint32_t> idValue(std::string_view value)
{
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum below. Leading zeros
    // count towards the ten; a sign or blank refuses the value.
    if (value.empty() || value.size() > 10 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    uint64_t id = 0;
    for (char c : value)
        id = id * 10 + static_cast<uint64_t>(c - '0');
    // Ten digits may still be too large: 4294967296 passes the check above and is refused here.
    if (id == 0 || id > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

// One file's nicknames and ids into the index, each key at its line; every key line also goes to
// the reader's listener (for the files that name further files).
class CIndexReader : public CKeyLexer {
public:
    using Listener = std::function<void(std::string_view section, std::string_view key, std::string_view value)>;

    explicit CIndexReader(InstallIndex& index) : index_(index) {}

    // Lexes one text from start to end; section() and key() are called back meanwhile. Only
    // pointers to file and listener are kept, so both must live until the read returns.
    void read(std::string& text, const std::string& file, const Listener& listener)
    {
        file_ = &file;
        listener_ = &listener;
        create();
        attach(text);
        // advance() counts from here to the lexer's token pointer, so this must be the start of
        // the attached buffer.
        counted_ = text.data();
        line_ = 1;
        section_.clear();
        // Starts behind the ids of earlier files, so that closeSection does not rename them.
        sectionIds_ = index_.ids.size();
        while (lex() > 0) {
        }
        // No header follows the last section, so its ids get their nickname here.
        closeSection();
    }

protected:
    void section(std::string_view name) override
    {
        // Must come first: it needs the nickname and the start index of the section that ends, and
        // both are replaced below.
        closeSection();
        advance();
        assignLower(section_, name);
        sectionIds_ = index_.ids.size();
        nickname_.clear();
    }

    void key(std::string_view name, std::string_view value) override
    {
        // Brings line_ up to this key before an entry records it.
        advance();
        assignLower(key_, name);
        (*listener_)(section_, key_, value);
        if (key_ == "nickname") {
            // The first nickname that is not empty names the section's ids; a further one still
            // gets its own definition below.
            if (nickname_.empty())
                nickname_ = value;
            if (!value.empty())
                index_.nicknames.push_back({std::string(value), section_, *file_, line_});
        } else if (isIdKey(key_)) {
            // The nickname stays empty until closeSection fills it, since its key may follow the
            // id.
            if (const auto id = idValue(value))
                index_.ids.push_back({*id, key_, section_, {}, *file_, line_});
        }
    }

private:
    // Counts the lines up to the token being acted on.
    void advance()
    {
        // Counts just the stretch since the last call, so the text is gone through once: three
        // line feeds since the last key move line_ from 5 to 8.
        line_ += static_cast<std::size_t>(std::count(counted_, text, '\n'));
        counted_ = text;
    }

    // The section's ids belong to its nickname, wherever in the section that is written.
    void closeSection()
    {
        for (std::size_t i = sectionIds_; i < index_.ids.size(); ++i)
            index_.ids[i].nickname = nickname_;
    }

    InstallIndex& index_;
    const std::string* file_ = nullptr;
    const Listener* listener_ = nullptr;
    const char* counted_ = nullptr;
    std::size_t line_ = 1;
    std::string section_;
    std::string key_;
    std::string nickname_;
    // Index in index_.ids of the open section's first id; from there to the end the entries still
    // await their nickname.
    std::size_t sectionIds_ = 0;
};

// The install's files in reading order, each read once.
class CIndexFiles {
public:
    // separator_ is worked out from installDir_, which works because installDir_ is declared, and
    // so initialised, first.
    CIndexFiles(const std::string& installDir, IMessageSink* sink)
        : installDir_(trimInstallDir(installDir)), separator_(separatorFor(installDir_)), sink_(sink)
    {
        // Many files share folders, so the resolver keeps its listings for the life of this
        // object.
        resolver_.remember(true);
        if (const auto resolved = resolver_.resolve(installDir_))
            resolvedInstall_ = *resolved;
    }

    std::string exePath(std::string_view name) const
    {
        return joinGamePath(installDir_ + separator_ + "Exe" + separator_, name, separator_);
    }
    // Must run before dataPath(), which joins entries onto the folder set here.
    void setDataPath(std::string_view dataPath) { dataDir_ = dataDirFor(installDir_, dataPath, separator_); }
    std::string dataPath(std::string_view entry) const { return joinGamePath(dataDir_, entry, separator_); }

    // The text of the file at path as Show Source reads it (a binary file decoded), and its name
    // relative to the install; false for a file read before or one that cannot be read.
    bool open(const std::string& path, std::string& text, std::string& name)
    {
        const std::optional<std::string> file = resolver_.resolve(path);
        // The resolved path is the key, so spellings that differ in case or separators count as
        // one file. It is stored before the read, so a file that fails is not tried again; a
        // repeat posts no status.
        if (file && !seen_.insert(*file).second)
            return false;
        if (!file || !readWholeFile(*file, bytes_)) {
            if (sink_)
                sink_->postStatus("Failed to read " + path);
            return false;
        }
        text.clear();
        if (CBiniDecompressor::isBini(bytes_)) {
            if (!CBiniDecompressor().Decompress(bytes_, text, sink_))
                return false;
        } else {
            toTextMode(bytes_);
            // Hands the bytes over without copying them.
            text.swap(bytes_);
        }
        name = relativeName(*file);
        return true;
    }

private:
    std::string relativeName(const std::string& file) const
    {
        std::string name = file;
        // The separator check keeps a sibling folder apart: with the install at /games/fl,
        // /games/fl/DATA/a.ini becomes DATA/a.ini, but /games/fl2/a.ini keeps its full path.
        if (!resolvedInstall_.empty() && file.size() > resolvedInstall_.size() && file.starts_with(resolvedInstall_) &&
            (file[resolvedInstall_.size()] == '/' || file[resolvedInstall_.size()] == '\\'))
            name = file.substr(resolvedInstall_.size() + 1);
        std::replace(name.begin(), name.end(), '\\', '/');
        return name;
    }

    std::string installDir_;
    char separator_;
    IMessageSink* sink_;
    std::string resolvedInstall_;
    std::string dataDir_;
    CPathResolver resolver_;
    std::unordered_set<std::string> seen_;
    std::string bytes_;
};

} // namespace

InstallIndex readInstallIndex(const std::string& installDir, IMessageSink* sink, const std::atomic<bool>* cancel)
{
    InstallIndex index;
    CIndexFiles files(installDir, sink);
    CIndexReader reader(index);
    std::string text, name;

    // freelancer.ini names the data folder and the files; it defines nothing itself.
    std::string dataPath;
    // Runs parallel to universe: each entry added needs a flag at the same index, which readAll
    // looks up.
    std::vector<std::string> entries;
    std::vector<bool> universe;
    std::string initialWorld;
    index.mainIniRead = files.open(files.exePath("freelancer.ini"), text, name);
    if (index.mainIniRead) {
        InstallIndex unused;
        CIndexReader(unused).read(text, name, [&](std::string_view section, std::string_view key, std::string_view value) {
            if (section == "freelancer" && key == "data path")
                dataPath = value;
            else if (section == "freelancer" && key == "initial_world")
                initialWorld = value;
            else if (section == "data" && !value.empty()) {
                entries.emplace_back(value);
                universe.push_back(key == "universe");
            }
        });
    }
    // Without a main INI or a "data path" key this is empty, and dataDirFor falls back to the Data
    // folder, so the fixed files are still tried.
    files.setDataPath(dataPath);
    if (!initialWorld.empty()) {
        entries.push_back(initialWorld);
        universe.push_back(false);
    }
    for (const char* fixed : {"missions\\mbases.ini", "missions\\npcships.ini"}) {
        entries.emplace_back(fixed);
        universe.push_back(false);
    }

    std::vector<std::string> systems;
    // read() calls its listener for each key, and an empty std::function would throw, so this one
    // does nothing.
    const CIndexReader::Listener none = [](std::string_view, std::string_view, std::string_view) {};
    // The file value is relative to the universe folder: systems\a.ini becomes
    // universe\systems\a.ini under the data folder.
    const CIndexReader::Listener systemFiles = [&](std::string_view section, std::string_view key, std::string_view value) {
        if (section == "system" && key == "file" && !value.empty())
            systems.push_back("universe\\" + std::string(value));
    };
    auto readAll = [&](const std::vector<std::string>& list, const std::vector<bool>* namesSystems) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Checked before each file, so a file already begun is finished. Relaxed order is
            // enough, as no other data is passed through the flag.
            if (cancel && cancel->load(std::memory_order_relaxed))
                return false;
            if (files.open(files.dataPath(list[i]), text, name))
                reader.read(text, name, namesSystems && (*namesSystems)[i] ? systemFiles : none);
        }
        return true;
    };
    // The list of systems is complete only after the first pass. The second pass uses the listener
    // that does nothing, so the list does not grow while it is walked.
    if (readAll(entries, &universe))
        readAll(systems, nullptr);
    return index;
}
