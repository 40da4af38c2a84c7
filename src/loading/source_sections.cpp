#include "loading/source_sections.h"

#include "grammars/value_scanners.h"
#include "loading/bini_decompressor.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    thread_local std::string lowerA, lowerB;
    assignLower(lowerA, a);
    assignLower(lowerB, b);
    return lowerA == lowerB;
}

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

// The value of a "nickname = value ; comment" line; nothing for any other line.
bool nicknameValue(std::string_view line, std::string_view& value)
{
    line = trimmed(line);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !sameIgnoringCase(trimmed(line.substr(0, equals)), "nickname"))
        return false;
    value = line.substr(equals + 1);
    value = trimmed(value.substr(0, value.find(';')));
    return true;
}

} // namespace

std::vector<SourceSection> sectionsNamed(std::string_view text, std::string_view nickname)
{
    std::vector<SourceSection> found;
    std::size_t start = std::string_view::npos; // the current section's first byte
    std::size_t startLine = 0;
    std::size_t end = 0; // after its last line that is not blank
    bool named = false;
    auto close = [&] {
        if (start != std::string_view::npos && named)
            found.push_back({{}, false, startLine, std::string(text.substr(start, end - start))});
    };
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find('\n', at);
        const std::size_t lineEnd = next == std::string_view::npos ? text.size() : next;
        const std::string_view line = text.substr(at, lineEnd - at);
        ++lineNumber;
        if (isHeader(line)) {
            close();
            start = at;
            startLine = lineNumber;
            named = false;
        }
        std::string_view value;
        if (start != std::string_view::npos && nicknameValue(line, value) &&
            sameIgnoringCase(value, nickname))
            named = true;
        if (start != std::string_view::npos && !trimmed(line).empty())
            end = lineEnd;
        at = lineEnd + 1;
    }
    close();
    return found;
}

std::vector<SourceSection> findSections(std::span<const std::string> paths, std::string_view nickname,
                                        IMessageSink* sink)
{
    std::vector<SourceSection> found;
    CPathResolver resolver;
    resolver.remember(true);
    std::string bytes;
    for (const std::string& path : paths) {
        const std::optional<std::string> file = resolver.resolve(path);
        if (!file || !readWholeFile(*file, bytes))
            continue;
        const bool binary = CBiniDecompressor::isBini(bytes);
        std::string text;
        if (binary && !CBiniDecompressor().Decompress(bytes, text, sink))
            continue;
        if (!binary) {
            toTextMode(bytes);
            text.swap(bytes);
        }
        for (SourceSection& section : sectionsNamed(text, nickname)) {
            section.file = *file;
            section.binary = binary;
            found.push_back(std::move(section));
        }
    }
    return found;
}
