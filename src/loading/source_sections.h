#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class IMessageSink;

// One section of an INI file as its file writes it.
struct SourceSection {
    std::string file;     // the file as found on disk
    bool binary = false;  // the file is in the game's binary form; text and line are of its decoding
    std::size_t line = 0; // the header's line, from 1
    std::string text;     // the header and the section's lines, blank lines at its end left out
};

// The sections of an INI text whose nickname key has the value nickname, ignoring case; file and
// binary are left to the caller.
std::vector<SourceSection> sectionsNamed(std::string_view text, std::string_view nickname);

// Reads each file of paths (looked for ignoring case, binary files decoded) and gives the sections
// named nickname, file by file. A file that cannot be read or decoded is left out; decoding
// messages go to sink.
std::vector<SourceSection> findSections(std::span<const std::string> paths, std::string_view nickname,
                                        IMessageSink* sink);
