/*
 * Cuts INI text into sections and finds those that hold a given key and value, or a given line,
 * together with the line numbers needed to show them. The text functions split their input into
 * views, pick lines apart, and copy what they return into a SourceSection, so the input need only
 * live until they return. They leave file and binary unset. CSourceFiles fills these in: it
 * resolves a path, reads and decodes the file, keeps the result by path, and runs the text
 * functions on it.
 */
#include "loading/source_sections.h"

#include "grammars/value_scanners.h"
#include "loading/bini_decompressor.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // The buffers outlive the call so that comparing line after line can reuse their memory; each
    // thread has its own pair.
    thread_local std::string lowerA, lowerB;
    assignLower(lowerA, a);
    assignLower(lowerB, b);
    return lowerA == lowerB;
}

// The carriage return counts as blank, so a CR LF line end that linesOf leaves half of disappears
// in trimming.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Indented headers count, as the grammars read them.
bool isHeader(std::string_view line) { return trimmed(line).starts_with('['); }

// The key and the first field of a "key = value, more ; comment" line; false for a line without "=".
bool keyAndValue(std::string_view line, std::string_view& key, std::string_view& value)
{
    line = trimmed(line);
    // The split comes before any look for a comment, so "; nickname = a" has the key "; nickname"
    // and does not match nickname.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = trimmed(line.substr(0, equals));
    value = line.substr(equals + 1);
    // npos is the largest size, so min picks whichever mark comes first, or the whole rest when
    // there is neither: "a, b ; c" gives "a".
    value = trimmed(value.substr(0, std::min(value.find(';'), value.find(','))));
    return true;
}

bool isKeyOf(std::string_view line, std::span<const std::string_view> keys)
{
    std::string_view key, value;
    if (!keyAndValue(line, key, value))
        return false;
    for (std::string_view wanted : keys)
        if (sameIgnoringCase(key, wanted))
            return true;
    return false;
}

// The lines of a text, each without its line end.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    // With <= a text that ends in a line feed yields a last empty line: "a\n" gives "a" and "".
    // Even an empty text gives one line.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t next = text.find('\n', at);
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        lines.push_back(text.substr(at, end - at));
        if (next == std::string_view::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// A section of lines [first, last] (from 0), its text whole, or only the lines chosen.
SourceSection makeSection(std::span<const std::string_view> lines, std::size_t first, std::size_t last,
                          const std::vector<bool>* chosen)
{
    SourceSection section{{}, false, first + 1, {}};
    bool skipping = false;
    for (std::size_t i = first; i <= last; ++i) {
        if (chosen && !(*chosen)[i - first]) {
            if (!skipping) {
                section.text += "; ...\n";
                section.lines.push_back(i + 1);
            }
            skipping = true;
            continue;
        }
        skipping = false;
        section.text.append(lines[i]).push_back('\n');
        if (chosen)
            section.lines.push_back(i + 1);
    }
    // Every line added ends in a line feed, and first <= last guarantees at least one, so there is
    // always one to drop.
    section.text.pop_back();
    return section;
}

} // namespace

std::vector<SourceSection> sectionsWhere(std::string_view text, std::string_view key, std::string_view value,
                                         std::span<const std::string_view> keep)
{
    const std::vector<std::string_view> lines = linesOf(text);
    std::vector<SourceSection> found;
    std::size_t i = 0;
    while (i < lines.size() && !isHeader(lines[i]))
        ++i;
    while (i < lines.size()) {
        const std::size_t first = i;
        std::size_t last = i; // its last line that is not blank
        bool matches = false;
        // Entry n stands for line first + n; the header is always kept.
        std::vector<bool> chosen{true};
        // Stepping past the header first guarantees progress even when the next line is a header
        // too.
        for (++i; i < lines.size() && !isHeader(lines[i]); ++i) {
            std::string_view k, v;
            const bool match = keyAndValue(lines[i], k, v) && sameIgnoringCase(k, key) && sameIgnoringCase(v, value);
            matches = matches || match;
            chosen.push_back(match || isKeyOf(lines[i], keep));
            if (!trimmed(lines[i]).empty())
                last = i;
        }
        if (matches) {
            // Blank lines at the end were recorded as well; the flags are cut to the lines up to
            // last.
            chosen.resize(last - first + 1);
            found.push_back(makeSection(lines, first, last, keep.empty() ? nullptr : &chosen));
        }
    }
    return found;
}

std::vector<std::string> keyValues(const SourceSection& section, std::string_view key)
{
    std::vector<std::string> values;
    // A "; ..." gap line has no "=", so a shortened section gives no false values.
    for (std::string_view line : linesOf(section.text)) {
        std::string_view k, v;
        if (keyAndValue(line, k, v) && sameIgnoringCase(k, key))
            values.emplace_back(v);
    }
    return values;
}

std::optional<SourceSection> sectionAt(std::string_view text, std::size_t line)
{
    const std::vector<std::string_view> lines = linesOf(text);
    if (line == 0 || line > lines.size())
        return std::nullopt;
    std::size_t first = line - 1;
    while (!isHeader(lines[first])) {
        if (first == 0)
            return std::nullopt;
        --first;
    }
    std::size_t last = first;
    for (std::size_t i = first + 1; i < lines.size() && !isHeader(lines[i]); ++i)
        if (!trimmed(lines[i]).empty() || i < line)
            last = i;
    return makeSection(lines, first, last, nullptr);
}

SourceRead decodeSourceText(std::string& text, bool& binary, IMessageSink* sink)
{
    binary = CBiniDecompressor::isBini(text);
    if (!binary)
        return SourceRead::Read;
    std::string bytes;
    // The swap leaves text empty for the decoded output while bytes holds the input.
    bytes.swap(text);
    return CBiniDecompressor().Decompress(bytes, text, sink) ? SourceRead::Read : SourceRead::Undecodable;
}

SourceRead readSourceText(const std::string& path, std::string& text, bool& binary, IMessageSink* sink)
{
    // On this return binary has not been set, so callers must look at the result first.
    if (!readWholeFile(path, text))
        return SourceRead::Unreadable;
    const SourceRead result = decodeSourceText(text, binary, sink);
    if (!binary)
        toTextMode(text);
    return result;
}

std::vector<SourceSection> wholeFile(const std::string& path, IMessageSink* sink)
{
    SourceSection file{path, false, 1, {}};
    if (readSourceText(path, file.text, file.binary, sink) != SourceRead::Read)
        return {};
    // Blank lines at the end are left out, as a section's are.
    while (!file.text.empty() && (file.text.back() == '\n' || file.text.back() == ' ' || file.text.back() == '\t'))
        file.text.pop_back();
    return {std::move(file)};
}

const CSourceFiles::File* CSourceFiles::read(const std::string& path)
{
    if (const auto known = files_.find(path); known != files_.end())
        return known->second ? &*known->second : nullptr;
    // The empty entry goes in before the read, so a failure is remembered and later calls return
    // null without trying again or repeating messages. References to map elements survive later
    // insertions, so the returned pointer stays good while other files are read.
    std::optional<File>& entry = files_[path];
    const std::optional<std::string> file = resolver_.resolve(path);
    File read{file.value_or(std::string()), false, {}};
    if (!file || readSourceText(*file, read.text, read.binary, sink_) != SourceRead::Read)
        return nullptr;
    entry = std::move(read);
    return &*entry;
}

std::vector<SourceSection> CSourceFiles::where(std::span<const std::string> paths, std::string_view key,
                                               std::string_view value, std::span<const std::string_view> keep)
{
    std::vector<SourceSection> found;
    for (const std::string& path : paths) {
        const File* file = read(path);
        if (!file)
            continue;
        // file and binary come from the kept File, since file may differ from the path asked for.
        for (SourceSection& section : sectionsWhere(file->text, key, value, keep)) {
            section.file = file->file;
            section.binary = file->binary;
            found.push_back(std::move(section));
        }
    }
    return found;
}

std::optional<SourceSection> CSourceFiles::at(const std::string& path, std::size_t line)
{
    const File* file = read(path);
    // For a binary file, line counts in the decoded text.
    std::optional<SourceSection> section = file ? sectionAt(file->text, line) : std::nullopt;
    if (section) {
        section->file = file->file;
        section->binary = file->binary;
    }
    return section;
}
