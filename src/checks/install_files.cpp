#include "checks/install_files.h"

#include "loading/file_access.h"
#include "loading/source_sections.h"
#include "shell/message_sink.h"

#include <algorithm>

namespace {

// No line of a real INI file comes near this; a longer one is a file gone wrong (a lost line
// end, bytes of another file).
constexpr std::size_t kLongLine = 64 * 1024;

// Keeps what the decoder says about a file it cannot decode, for the problem's words.
class CDecoderWords : public IMessageSink {
public:
    void showMessage(const std::string& text, MessageIcon) override { words = text; }
    void postStatus(const std::string&) override {}

    std::string words;
};

std::string withoutLineEnds(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

CCheckedInstall::CCheckedInstall(const std::string& installDir, IMessageSink* sink)
    : sink_(sink), installDir_(trimInstallDir(installDir)), separator_(separatorFor(installDir_))
{
    resolver_.remember(true);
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

void CCheckedInstall::readAhead(const std::vector<std::string>& paths)
{
    std::vector<std::string> found;
    for (const std::string& path : paths)
        if (std::optional<std::string> onDisk = resolver_.resolve(path))
            found.push_back(std::move(*onDisk));
    ahead_.queue(found, &CKeyLexer::kGrammar);
}

bool CCheckedInstall::openMain(std::span<const std::string> keys)
{
    const std::string path = exePath("freelancer.ini");
    main_ = read(FileKind::Main, path, keys, CheckRow{});
    if (!main_) {
        // Nothing else can be found without it.
        if (problems_.empty())
            problems_.push_back({Severity::Error, "EXE/freelancer.ini", path, 0, {}, {}, {}, "freelancer.ini is not in the install's EXE folder: this is no game install", 0});
        return false;
    }
    std::string dataPath;
    for (const IndexedSection& section : main_->sections)
        if (const IndexedKey* key = section.name == "freelancer" ? section.key("data path") : nullptr)
            dataPath = key->value;
    dataDir_ = dataDirFor(installDir_, dataPath, separator_);
    return true;
}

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

const IndexedFile* CCheckedInstall::read(FileKind kind, const std::string& path, std::span<const std::string> keys,
                                         const CheckRow& namedBy, const std::string& system)
{
    const std::optional<std::string> found = resolver_.resolve(path);
    if (!found)
        return nullptr;
    const auto [at, isNew] = read_.try_emplace({kind, *found, system}, nullptr);
    if (!isNew)
        return at->second;
    if (sink_)
        sink_->postStatus("Checking " + path);
    IndexedFile& file = files_.emplace_back();
    file.kind = kind;
    file.shown = shownPath(*found);
    file.path = *found;
    file.order = static_cast<uint32_t>(files_.size());
    file.system = system;
    bool binary = false;
    CDecoderWords decoder;
    std::optional<FileState> state;
    bool readable = false;
    if (!ahead_.take(*found, text_, tokens_, state, readable)) {
        tokens_.clear();
        readable = readWholeFile(*found, text_);
    }
    const SourceRead result = readable ? decodeSourceText(text_, binary, &decoder) : SourceRead::Unreadable;
    if (binary)
        tokens_.clear();
    if (result != SourceRead::Read) {
        const std::string shown = file.shown;
        files_.pop_back();
        std::string problem = "'" + shown + "' cannot be read";
        if (result == SourceRead::Undecodable) {
            // The decoder names some faults; a file cut short it does not.
            problem = "'" + shown + "' is a binary INI file cut short or damaged";
            if (const std::string words = withoutLineEnds(decoder.words); !words.empty())
                problem += ": " + words;
        }
        problemAt(namedBy, *found, std::move(problem));
        return nullptr;
    }
    if (const LongLine longLine = firstLongLine(text_, kLongLine); longLine.line != 0) {
        CheckRow row;
        row.severity = Severity::Warning;
        row.file = file.shown;
        row.path = file.path;
        row.line = longLine.line;
        row.order = file.order;
        row.problem = "A line of " + std::to_string(longLine.length) + " bytes: no INI line is that long, a line end may be lost";
        problems_.push_back(std::move(row));
    }
    CIndexReader reader(keys);
    file.sections = reader.read(text_, file.keys, file.values, tokens_.empty() ? nullptr : &tokens_);
    at->second = &file;
    return &file;
}
