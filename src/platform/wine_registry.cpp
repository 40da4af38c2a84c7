/*
 * Gives access to string values in a Wine prefix's registry, through the registry file or, while
 * the Wine server runs, through Wine's own reg program. openKey loads the file into lines_ and
 * findKey and findValue search these lines. Writes change lines_ in memory and are also noted in
 * written_; nothing leaves the process before closeKey, which either replaces the file or replays
 * written_ as reg add commands. With a running server, reads come from written_ first and then
 * from an export. openKey must succeed before reading or writing.
 */
#include "platform/wine_registry.h"

#include "platform/code_page.h"
#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/wine_escape.h"
#include "platform/wine_prefix.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
// Registry times count ticks of 100 nanoseconds from 1601; this is the distance to the Unix epoch
// in such ticks.
constexpr uint64_t kTicks1601To1970 = 116444736000000000ULL;
constexpr std::string_view kSignature = "WINE REGISTRY Version 2";
// Two identity strings take a few hundred bytes; an export far beyond that is no key of ours.
constexpr std::uintmax_t kMostExportBytes = 16 << 20;

// A line without its end and without the blanks before it.
std::string_view content(const std::string& line)
{
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The CR and LF characters that end a line, empty if there are none. Rewritten lines put them
// back, so a file keeps its kind of line end.
std::string_view lineEnd(const std::string& line)
{
    std::string_view text(line);
    std::size_t keep = text.size();
    while (keep > 0 && (text[keep - 1] == '\n' || text[keep - 1] == '\r'))
        --keep;
    return text.substr(keep);
}

// The key path of a header line "[path] time", unescaped; nothing for any other line.
std::optional<std::string> headerPath(std::string_view text)
{
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    std::string path;
    // Whatever follows the closing bracket, such as the time, is ignored.
    if (!wineUnescape(text.substr(1), ']', path))
        return std::nullopt;
    return path;
}

// Escapes each part of the path by itself and joins the parts with doubled backslashes, as the
// file separates key levels: A\B[1] becomes A\\B\[1\].
std::string escapedKeyPath(std::string_view path)
{
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('\\', start);
        out += wineEscape(path.substr(start, end - start), "[]");
        if (end == std::string_view::npos)
            return out;
        out += "\\\\";
        start = end + 1;
    }
}

std::string timeLine(uint64_t ticks)
{
    char buffer[48];
    // The low half is padded to eight digits so that both halves read as one number: a high half
    // of 1 and a low half of 2 give 100000002.
    std::snprintf(buffer, sizeof buffer, "#time=%x%08x", static_cast<unsigned>(ticks >> 32), static_cast<unsigned>(ticks));
    return buffer;
}

// Headers hold whole seconds since 1970: kTicks1601To1970 + 20000000 gives "2". The ticks must not
// lie before 1970, as the subtraction is unsigned.
std::string headerTime(uint64_t ticks)
{
    return std::to_string((ticks - kTicks1601To1970) / kTicksPerSecond);
}

// A folder of this user's own in the temporary folder, removed with its content.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp && *temp == '/' ? temp : "/tmp") + "/korvane-XXXXXX";
        // mkdtemp replaces the X characters in place and creates the folder for its owner alone,
        // so pattern holds the real name afterwards.
        if (!::mkdtemp(pattern.data()))
            throw RegistryError("no temporary folder: " + std::string(std::strerror(errno)));
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        // The form with an error code reports failure without throwing, as a destructor must not
        // throw here.
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

uint64_t WineRegistry::systemFileTime()
{
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks, moved from the Unix epoch to 1601.
    return kTicks1601To1970 + static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100);
}

WineRegistry::WineRegistry(fs::path prefix, WineServerPlaces places, Clock clock, std::string wineProgram)
    : prefix_(std::move(prefix)), places_(std::move(places)), clock_(std::move(clock)), wineProgram_(std::move(wineProgram))
{
}

bool WineRegistry::openKey(std::string_view path, bool create)
{
    // Everything from an earlier key is dropped first, unsaved writes included, so an exception
    // below leaves no key open.
    open_ = changed_ = false;
    lines_.clear();
    written_.clear();
    served_.reset();
    servedRead_ = false;
    const fs::path reg = file();
    std::error_code ec;
    // Time and size are taken before the content is read, so closeKey can notice a change made
    // during the reading as well.
    loadedTime_ = fs::last_write_time(reg, ec);
    loadedSize_ = ec ? 0 : fs::file_size(reg, ec);
    if (ec || !fs::is_regular_file(reg, ec))
        throw RegistryError("no Wine registry at " + reg.string());
    const std::string all = readFileBytes(reg);
    for (std::size_t start = 0; start < all.size();) {
        // Each line keeps its LF, so joining the lines gives the file back byte for byte; the last
        // one may lack it.
        const std::size_t end = all.find('\n', start);
        const std::size_t next = end == std::string::npos ? all.size() : end + 1;
        lines_.push_back(all.substr(start, next - start));
        start = next;
    }
    if (lines_.empty() || content(lines_.front()) != kSignature)
        throw RegistryError(reg.string() + " is not a Wine registry file");

    keyPath_ = std::string(path);
    // The file may not hold yet what the running server holds.
    serverOpen_ = wineServerRunning(prefix_, places_);
    bool present = findKey(keyPath_).has_value();
    // Without create, the server's export decides whether the key exists, whatever the file says.
    // With create the server is not asked here; readServedString fetches the export when it is
    // first needed.
    if (serverOpen_ && !create) {
        served_ = readThroughServer();
        servedRead_ = true;
        present = served_.has_value();
    }
    if (!present && !create)
        return false;
    if (!findKey(keyPath_)) {
        // The lines stand in for the key that writes change; one only the server holds exists.
        appendKey(keyPath_);
        // A newly created key must be saved even if no value is written. A key found only through
        // the server is not marked, so opening and closing it writes nothing.
        changed_ = !present;
    }
    open_ = true;
    return true;
}

std::optional<WineRegistry::KeySpan> WineRegistry::findKey(std::string_view path) const
{
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        const auto found = headerPath(content(lines_[i]));
        if (!found || !sameIgnoringAsciiCase(*found, path))
            continue;
        KeySpan span{i, i + 1};
        while (span.end < lines_.size() && !headerPath(content(lines_[span.end])))
            ++span.end;
        return span;
    }
    return std::nullopt;
}

std::optional<WineRegistry::ValueLines> WineRegistry::findValue(std::string_view name) const
{
    // There is no test for a missing key: openKey returns true only with the key's header in
    // lines_, appending it if need be.
    const auto key = findKey(keyPath_);
    for (std::size_t i = key->header + 1; i < key->end; ++i) {
        const std::string_view text = content(lines_[i]);
        std::string found;
        std::size_t nameLength;
        if (!text.empty() && text.front() == '@') {
            // The name found stays empty, so the default value is asked for with an empty name.
            nameLength = 1;
        } else if (!text.empty() && text.front() == '"') {
            const auto used = wineUnescape(text.substr(1), '"', found);
            if (!used)
                continue;
            nameLength = 1 + *used;
        } else {
            continue;
        }
        std::string_view rest = text.substr(nameLength);
        const std::size_t equals = rest.find_first_not_of(" \t");
        if (equals == std::string_view::npos || rest[equals] != '=' || !sameIgnoringAsciiCase(found, name))
            continue;
        rest.remove_prefix(equals + 1);
        // With nothing but blanks after the equals sign the search gives npos, and min then
        // removes all that is left.
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
        // The third field is where the name ends in the whole line, while text lacks the leading
        // blanks; the pointer difference adds them back. Two blanks before "ab"= give 2 + 4 = 6.
        ValueLines value{i, i + 1, static_cast<std::size_t>(text.data() - lines_[i].data()) + nameLength, std::string(rest)};
        // Binary data goes on over lines that end in a backslash.
        if (rest.empty() || rest.front() != '"')
            while (value.end < key->end && content(lines_[value.end - 1]).ends_with('\\'))
                ++value.end;
        return value;
    }
    return std::nullopt;
}

std::optional<std::string> WineRegistry::readString(std::string_view name)
{
    if (!open_)
        throw RegistryError("no key is open");
    // The file's lines may lag behind a running server, so they are not used for reading then.
    if (serverOpen_)
        return readServedString(name);
    const auto value = findValue(name);
    if (!value)
        return std::nullopt;
    std::string_view data = value->data;
    // Each tag includes the opening quote, so the text starts right after it and wineUnescape
    // stops at the closing one. Data with none of these tags counts as no string.
    for (std::string_view tag : {"\"", "str:\"", "str(2):\""}) {
        if (!data.starts_with(tag))
            continue;
        std::string text;
        if (!wineUnescape(data.substr(tag.size()), '"', text))
            throw RegistryError("broken string value " + std::string(name));
        return text;
    }
    throw RegistryError("value " + std::string(name) + " is not a string");
}

std::optional<std::string> WineRegistry::readServedString(std::string_view name)
{
    // Writes have not reached the server yet and must be seen by reads; going backwards, the
    // latest write of a name wins.
    for (auto it = written_.rbegin(); it != written_.rend(); ++it)
        if (sameIgnoringAsciiCase(it->first, name))
            return it->second;
    // The export is fetched at most once per openKey, since it starts a program; a missing key is
    // remembered too.
    if (!servedRead_) {
        served_ = readThroughServer();
        servedRead_ = true;
    }
    if (!served_)
        return std::nullopt; // the server has no such key (yet)
    for (const auto& [valueName, value] : *served_) {
        if (!sameIgnoringAsciiCase(valueName, name))
            continue;
        if (!value.isString)
            throw RegistryError("value " + std::string(name) + " is not a string");
        return value.text;
    }
    return std::nullopt;
}

// Lets wine export the key into a scratch file and parses that. Gives nullopt only when a second
// command, reg query, answers with exit code 1, taken as a missing key; other trouble throws, so
// it is not mistaken for an absent key.
std::optional<ExportedValues> WineRegistry::readThroughServer() const
{
    const std::string key = "HKCU\\" + keyPath_;
    // Must live until the export has been parsed; its destructor removes the folder on each way
    // out, exceptions included.
    const ScratchFolder scratch;
    const fs::path exported = scratch.path() / "key.reg";
    const ProcessOptions options{{{"WINEPREFIX", prefix_.string()}}, true};
    // wine reads its arguments in the character set of the locale it runs in: ours.
    const ProcessResult result =
        runProcess({wineProgram_, "reg", "export", key, utf8ToLocaleCharset(toWinePath(exported, prefix_)), "/y"}, options);
    if (!result.started)
        throw RegistryBusy("the Wine server of " + prefix_.string() + " is running and " + wineProgram_ + " cannot be started");
    if (result.exitCode != 0) {
        // The export fails alike for a missing key and any other trouble: ask which it was.
        const ProcessResult query = runProcess({wineProgram_, "reg", "query", key}, {options.environment, true, {}, "/dev/null"});
        if (query.started && query.exitCode == 1)
            return std::nullopt;
        throw RegistryError("wine reg export " + key + " ended with " + std::to_string(result.exitCode));
    }
    std::error_code ec;
    // The size is asked first so that ec is set when it is tested. A failed call gives the largest
    // number, which is over the limit as well.
    if (fs::file_size(exported, ec) > kMostExportBytes || ec)
        throw RegistryError("wine reg export " + key + " wrote no file of a key's size");
    auto values = exportedKeyValues(readFileBytes(exported), keyPath_);
    if (!values)
        throw RegistryError("wine reg export " + key + " wrote another key");
    return values;
}

// Changes the lines in memory and notes the write for a running server. Both are kept up to date
// because closeKey decides only later which one is used.
void WineRegistry::writeString(std::string_view name, std::string_view value)
{
    if (!open_)
        throw RegistryError("no key is open");
    const std::string data = "\"" + wineEscape(value, "\"\"") + "\"";
    if (const auto old = findValue(name)) {
        const std::string& first = lines_[old->first];
        // Keeps the indentation and spelling of the old name and replaces all that follows. It is
        // built before the erase, because the line end comes from the value's last line, which may
        // be erased: a binary value over three lines becomes one line.
        std::string line = first.substr(0, old->nameEnd) + "=" + data + std::string(lineEnd(lines_[old->end - 1]));
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(old->first + 1),
                     lines_.begin() + static_cast<std::ptrdiff_t>(old->end));
        lines_[old->first] = std::move(line);
    } else {
        const auto key = findKey(keyPath_);
        std::size_t last = key->end - 1;
        // Steps back over the blank lines before the next key, so the new value joins the others
        // instead of standing after the gap.
        while (last > key->header && content(lines_[last]).empty())
            --last;
        // A last line that ends in a backslash would carry on into the new value and swallow
        // it: put the value first, behind the key's header and comment lines, instead.
        if (last > key->header && content(lines_[last]).ends_with('\\')) {
            last = key->header;
            while (last + 1 < key->end && content(lines_[last + 1]).starts_with('#'))
                ++last;
        }
        // Lines are split at LF only: a last line ending in bare CRs still needs its LF.
        if (!lines_[last].ends_with('\n'))
            lines_[last] += '\n';
        // The default value has no quoted name but a bare @.
        const std::string named = name.empty() ? "@" : "\"" + wineEscape(name, "\"\"") + "\"";
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), named + "=" + data + "\n");
    }
    // Comes after the edit; stampKey searches for the key itself, so the moved lines do not
    // matter.
    stampKey();
    changed_ = true;
    written_.emplace_back(name, value);
}

// Sets the key's time in its header, in seconds, and in its first #time= line, in ticks, both from
// one reading of the clock so that they agree. A key without a #time= line gets none.
void WineRegistry::stampKey()
{
    const uint64_t now = clock_();
    const auto key = findKey(keyPath_);
    std::string& header = lines_[key->header];
    const std::size_t open = header.find('[');
    std::string path;
    // The index just behind the closing bracket. For "[A] 5" the bracket opens at 0 and unescaping
    // uses 2 characters, so close is 3. The result can be dereferenced because findKey has already
    // unescaped this same header.
    const std::size_t close = open + 1 + *wineUnescape(std::string_view(header).substr(open + 1), ']', path);
    header = header.substr(0, close) + " " + headerTime(now) + std::string(lineEnd(header));
    for (std::size_t i = key->header + 1; i < key->end; ++i) {
        if (content(lines_[i]).starts_with("#time=")) {
            const std::size_t at = lines_[i].find('#');
            lines_[i] = lines_[i].substr(0, at) + timeLine(now) + std::string(lineEnd(lines_[i]));
            break;
        }
    }
}

void WineRegistry::appendKey(std::string_view path)
{
    const uint64_t now = clock_();
    // Otherwise the text added next would run on in the file's last line. lines_ is not empty
    // here, as openKey has checked the signature line.
    if (!lines_.back().ends_with('\n'))
        lines_.back() += '\n';
    lines_.push_back("\n");
    lines_.push_back("[" + escapedKeyPath(path) + "] " + headerTime(now) + "\n");
    lines_.push_back(timeLine(now) + "\n");
}

void WineRegistry::closeKey()
{
    // The flags are cleared before any saving, so the key counts as closed even when saving
    // throws, and a second closeKey does nothing.
    const bool write = open_ && changed_;
    open_ = changed_ = false;
    if (!write)
        return;
    // Asked again, because the server may have started or ended since openKey. A running one would
    // overwrite a changed file with its own memory when it exits.
    if (wineServerRunning(prefix_, places_)) {
        applyThroughServer();
        return;
    }
    const fs::path reg = file();
    std::error_code ec;
    const auto time = fs::last_write_time(reg, ec);
    const auto size = ec ? 0 : fs::file_size(reg, ec);
    // The whole file is written from lines_, so a change made by others since openKey would be
    // lost. A different time or size stops the save, for example after a server has rewritten the
    // file on its exit.
    if (ec || time != loadedTime_ || size != loadedSize_)
        throw RegistryError(reg.string() + " changed while it was open");
    std::string all;
    for (const auto& line : lines_)
        all += line;
    writeFileAtomically(reg, all);
}

void WineRegistry::applyThroughServer()
{
    const std::string key = "HKCU\\" + keyPath_;
    // A created key without values still has to come into being.
    std::vector<std::vector<std::string>> commands;
    // closeKey comes here only after a change, so an empty list means that the key was created and
    // got no values.
    if (written_.empty())
        commands.push_back({wineProgram_, "reg", "add", key, "/f"});
    // The commands keep the order of the writes, so the last value written under a name stays.
    for (const auto& [name, value] : written_) {
        // A program argument ends at its first NUL, so the rest would be cut off. The commands are
        // all built before the first one runs, so throwing here leaves the server's registry as it
        // was.
        if (name.find('\0') != std::string::npos || value.find('\0') != std::string::npos)
            throw RegistryError("value " + name + " holds a NUL character");
        // wine reads its arguments in the character set of the locale it runs in: ours.
        std::vector<std::string> command{wineProgram_, "reg", "add", key};
        // reg add names the default value with /ve instead of /v and a name.
        if (name.empty()) {
            command.push_back("/ve");
        } else {
            command.push_back("/v");
            command.push_back(utf8ToLocaleCharset(name));
        }
        for (std::string part : {std::string("/t"), std::string("REG_SZ"), std::string("/d"), utf8ToLocaleCharset(value), std::string("/f")})
            command.push_back(std::move(part));
        commands.push_back(std::move(command));
    }
    const ProcessOptions options{{{"WINEPREFIX", prefix_.string()}}, true};
    // One wine process per value, stopping at the first failure; values set by earlier commands
    // stay set.
    for (const auto& command : commands) {
        const ProcessResult result = runProcess(command, options);
        if (!result.started)
            throw RegistryBusy("the Wine server of " + prefix_.string() + " is running and " + wineProgram_ + " cannot be started");
        if (result.exitCode != 0)
            throw RegistryError("wine reg add " + key + " ended with " + std::to_string(result.exitCode));
    }
}

} // namespace platform
