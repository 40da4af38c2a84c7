/*
 * Loads the INI files of one install and hands them out as indexed sections. openMain has to
 * succeed first, since it sets the data folder that dataPath and universePath build on. read then
 * takes requests in batches: readSome picks out the files not met before, parses them on up to
 * four threads and adds the results to files_ and problems_ on the calling thread, in request
 * order. Callers may keep the pointers they get, because files_ is a deque that grows only at its
 * end.
 */
#include "checks/install_files.h"

#include "loading/file_access.h"
#include "loading/source_sections.h"
#include "shell/message_sink.h"

#include <algorithm>
#include <thread>

namespace {

// No line of a real INI file comes near this; a longer one is a file gone wrong (a lost line
// end, bytes of another file).
constexpr std::size_t kLongLine = 64 * 1024;

// Keeps what the decoder says about a file it cannot decode, for the problem's words.
class CDecoderWords : public IMessageSink {
public:
    // A later message replaces an earlier one, so words ends up with the last thing the decoder
    // said.
    void showMessage(const std::string& text, MessageIcon) override { words = text; }
    void postStatus(const std::string&) override {}

    std::string words;
};

// Makes a message fit one row: "bad\ncount\n" becomes "bad count".
std::string withoutLineEnds(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

// separator_ is worked out from installDir_, so installDir_ must stay declared before it in the
// class.
CCheckedInstall::CCheckedInstall(const std::string& installDir, IMessageSink* sink)
    : sink_(sink), installDir_(trimInstallDir(installDir)), separator_(separatorFor(installDir_))
{
    resolver_.remember(true);
    // shownPath strips this prefix from paths as found on disk, so it has to be the resolved
    // spelling; the given one serves when the folder is not found.
    installOnDisk_ = resolver_.resolve(installDir_).value_or(installDir_);
}

std::string CCheckedInstall::universePath(std::string_view entry) const
{
    return dataPath("universe\\" + std::string(entry));
}

std::string CCheckedInstall::shownPath(const std::string& onDisk) const
{
    std::string shown = onDisk;
    if (shown.size() > installOnDisk_.size() && shown.starts_with(installOnDisk_) &&
        (shown[installOnDisk_.size()] == '/' || shown[installOnDisk_.size()] == '\\'))
        shown.erase(0, installOnDisk_.size() + 1);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}

std::string CCheckedInstall::exePath(std::string_view entry) const
{
    std::string folder = installDir_;
    folder += separator_;
    folder += "Exe";
    folder += separator_;
    return joinGamePath(folder, entry, separator_);
}

bool CCheckedInstall::openMain(std::span<const std::string> keys)
{
    const std::string path = exePath("freelancer.ini");
    // The empty namedBy puts a reading problem at the file itself. One request gives one result,
    // so front() is there even on failure.
    main_ = read({{FileKind::Main, path, keys, {}, {}}}).front();
    // read adds a row for a file it found but could not read, and none for a file that is not on
    // disk. An empty problems_ therefore means the file is missing.
    if (!main_) {
        // Nothing else can be found without it.
        if (problems_.empty())
            problems_.push_back({Severity::Error, "EXE/freelancer.ini", path, 0, {}, {}, {}, "freelancer.ini is not in the install's EXE folder: this is no game install", 0});
        return false;
    }
    // With several such sections the last one holding the key wins; with none, dataDirFor gets an
    // empty string.
    std::string dataPath;
    for (const IndexedSection& section : main_->sections)
        if (const IndexedKey* key = section.name == "freelancer" ? section.key("data path") : nullptr)
            dataPath = key->value;
    dataDir_ = dataDirFor(installDir_, dataPath, separator_);
    return true;
}

// Turns the naming line's row into an error by replacing its severity and words and keeping its
// place. Without a naming file the row gets the order the next file added will have, for example 6
// after five files.
void CCheckedInstall::problemAt(const CheckRow& namedBy, const std::string& path, std::string problem)
{
    CheckRow row = namedBy;
    if (row.file.empty()) {
        row = {};
        row.file = shownPath(path);
        row.path = path;
        row.order = static_cast<uint32_t>(files_.size() + 1);
    }
    row.severity = Severity::Error;
    row.problem = std::move(problem);
    problems_.push_back(std::move(row));
}

// A file as a worker read it, before it joins the install's files.
struct CCheckedInstall::Parsed {
    std::size_t request = 0;
    std::string found; // the path on disk
    std::map<std::tuple<FileKind, std::string, std::string>, const IndexedFile*>::iterator entry;
    SourceRead result = SourceRead::Unreadable;
    std::string decoderWords;
    LongLine longLine;
    IndexedFile file;
};

std::vector<const IndexedFile*> CCheckedInstall::read(const std::vector<FileRequest>& requests,
                                                      const std::atomic<bool>* cancel)
{
    // Files go in batches, so that the statuses keep coming and the texts read wait little.
    constexpr std::size_t kBatch = 64;
    std::vector<const IndexedFile*> found(requests.size(), nullptr);
    for (std::size_t from = 0; from < requests.size() && !(cancel && cancel->load()); from += kBatch)
        readSome(requests, from, std::min(kBatch, requests.size() - from), found, cancel);
    return found;
}

void CCheckedInstall::readSome(const std::vector<FileRequest>& requests, std::size_t from, std::size_t count,
                               std::vector<const IndexedFile*>& found, const std::atomic<bool>* cancel)
{
    // Which files are new is settled here, in order: a file asked for twice is read once.
    std::vector<Parsed> parsed;
    // Holds new and repeated requests alike. Map iterators survive later insertions, so each can
    // be followed once the batch is parsed.
    std::vector<std::pair<std::size_t, decltype(read_)::iterator>> known;
    for (std::size_t at = from; at < from + count; ++at) {
        const FileRequest& request = requests[at];
        std::optional<std::string> onDisk = resolver_.resolve(request.path);
        if (!onDisk)
            continue;
        // The null placeholder marks the key as taken. If the file turns out unreadable it stays
        // null, so later requests get null without a second problem row.
        const auto [entry, isNew] = read_.try_emplace({request.kind, *onDisk, request.system}, nullptr);
        known.emplace_back(at, entry);
        if (isNew) {
            Parsed& next = parsed.emplace_back();
            next.request = at;
            next.found = std::move(*onDisk);
            next.entry = entry;
        }
    }

    // Up to four readers, this thread one of them, each with its text's memory kept from file to file.
    const std::size_t readers = std::min<std::size_t>({std::max(1U, std::thread::hardware_concurrency()), 4, parsed.size()});
    // Must happen before the threads start: they hold references into texts_, which a resize would
    // break.
    if (texts_.size() < readers)
        texts_.resize(readers);
    std::atomic<std::size_t> next{0};
    auto work = [&](std::string& text) {
        // next++ gives each index to one reader, so no two touch the same Parsed and no lock is
        // needed. Nothing here may change files_, read_ or problems_.
        for (std::size_t at = next++; at < parsed.size() && !(cancel && cancel->load()); at = next++) {
            Parsed& file = parsed[at];
            bool binary = false;
            CDecoderWords decoder;
            file.result = readWholeFile(file.found, text) ? decodeSourceText(text, binary, &decoder) : SourceRead::Unreadable;
            file.decoderWords = std::move(decoder.words);
            if (file.result != SourceRead::Read)
                continue;
            file.longLine = firstLongLine(text, kLongLine);
            // text is overwritten by this reader's next file, so the values need a string of their
            // own, on the heap so that moving the IndexedFile leaves them in place.
            file.file.values = std::make_unique<std::string>();
            CIndexReader reader(requests[file.request].keys);
            file.file.sections = reader.read(text, file.file.keys, *file.file.values);
        }
    };
    {
        // The jthreads join at the end of this block, so every result is complete before it is
        // used below.
        std::vector<std::jthread> threads;
        for (std::size_t at = 1; at < readers; ++at)
            threads.emplace_back(work, std::ref(texts_[at]));
        if (readers > 0)
            work(texts_[0]);
    }
    // Files not reached still carry the default Unreadable and would be reported as faults, so a
    // cancelled batch is dropped whole and its requests stay null.
    if (cancel && cancel->load())
        return;

    for (Parsed& read : parsed) {
        const FileRequest& request = requests[read.request];
        if (sink_)
            sink_->postStatus("Checking " + request.path);
        if (read.result != SourceRead::Read) {
            const std::string shown = shownPath(read.found);
            std::string problem = "'" + shown + "' cannot be read";
            if (read.result == SourceRead::Undecodable) {
                // The decoder names some faults; a file cut short it does not.
                problem = "'" + shown + "' is a binary INI file cut short or damaged";
                if (const std::string words = withoutLineEnds(read.decoderWords); !words.empty())
                    problem += ": " + words;
            }
            problemAt(request.namedBy, read.found, std::move(problem));
            continue;
        }
        IndexedFile& file = files_.emplace_back(std::move(read.file));
        file.kind = request.kind;
        file.shown = shownPath(read.found);
        file.path = read.found;
        // Taken after the file is added, so orders start at 1.
        file.order = static_cast<uint32_t>(files_.size());
        file.system = request.system;
        if (read.longLine.line != 0) {
            CheckRow row;
            row.severity = Severity::Warning;
            row.file = file.shown;
            row.path = file.path;
            row.line = read.longLine.line;
            row.order = file.order;
            row.problem = "A line of " + std::to_string(read.longLine.length) + " bytes: no INI line is that long, a line end may be lost";
            problems_.push_back(std::move(row));
        }
        read.entry->second = &file;
    }
    // Comes last so that a file asked for twice in this batch gives both requests the same
    // pointer.
    for (const auto& [at, entry] : known)
        found[at] = entry->second;
}
