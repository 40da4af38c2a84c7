#pragma once
#include "loading/install_paths.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IMessageSink;

// One section of an INI file as its file writes it.
struct SourceSection {
    std::string file;     // the file as found on disk
    bool binary = false;  // the file is in the game's binary form; text and line are of its decoding
    std::size_t line = 0; // the header's line, from 1
    std::string text;     // the header and the section's lines, blank lines at its end left out
    // Per line of text, its line in the file, where the text leaves lines out; empty: the lines
    // follow each other from line.
    std::vector<std::size_t> lines{};

    // The file's line of a line of text (from 0).
    std::size_t fileLine(std::size_t textLine) const
    {
        return textLine < lines.size() ? lines[textLine] : line + textLine;
    }
};

// The sections of an INI text in which a line of key has value as its first field (before any
// comma or comment), ignoring case; file and binary are left to the caller. With keep given, a
// section's text holds only its header, the matching lines and the lines of the keys in keep,
// each run of lines left out shown as one "; ..." line.
std::vector<SourceSection> sectionsWhere(std::string_view text, std::string_view key, std::string_view value,
                                         std::span<const std::string_view> keep = {});
// The sections whose nickname key has the value nickname.
inline std::vector<SourceSection> sectionsNamed(std::string_view text, std::string_view nickname)
{
    return sectionsWhere(text, "nickname", nickname);
}
// The first field of each line of key in a section's text, in order.
std::vector<std::string> keyValues(const SourceSection& section, std::string_view key);
// The section of an INI text that holds line (from 1): from its header to its last line that is
// not blank; nothing for a line before the first header or past the end.
std::optional<SourceSection> sectionAt(std::string_view text, std::size_t line);

// How reading a file's text for Show Source went.
enum class SourceRead { Read,
                        Unreadable,    // not there, or its bytes cannot be read
                        Undecodable }; // a binary INI file that is cut short or damaged

// The text of the file at path (as found on disk) as Show Source shows it: a binary file decoded
// (binary set), CR LF pairs made LF. Decoding messages go to sink.
SourceRead readSourceText(const std::string& path, std::string& text, bool& binary, IMessageSink* sink);
// A file's bytes made the text the grammars read, in place: a binary file decoded (binary set),
// a text file left as it is (its CR LF pairs too, which end lines as LF does). Read or
// Undecodable.
SourceRead decodeSourceText(std::string& text, bool& binary, IMessageSink* sink);

// The whole file at path (as found on disk) as one section from line 1; none when it cannot be
// read or decoded.
std::vector<SourceSection> wholeFile(const std::string& path, IMessageSink* sink);

// The install's files read for Show Source, each once (looked for ignoring case, binary files
// decoded); decoding messages go to sink. A file that cannot be read or decoded gives nothing.
class CSourceFiles {
public:
    explicit CSourceFiles(IMessageSink* sink) : sink_(sink) { resolver_.remember(true); }

    // sectionsWhere over each file of paths, file by file.
    std::vector<SourceSection> where(std::span<const std::string> paths, std::string_view key, std::string_view value,
                                     std::span<const std::string_view> keep = {});
    // The section of a file (a path as given to the loader) that holds line.
    std::optional<SourceSection> at(const std::string& path, std::size_t line);

private:
    struct File {
        std::string file;
        bool binary = false;
        std::string text;
    };
    const File* read(const std::string& path);

    IMessageSink* sink_;
    CPathResolver resolver_;
    std::unordered_map<std::string, std::optional<File>> files_;
};
