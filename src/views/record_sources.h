#pragma once
#include "loading/source_sections.h"
#include "views/list_catalog.h"

#include <string>
#include <string_view>
#include <vector>

class IMessageSink;

// Show Source: the sections of the install's INI files that define the record with nickname in a
// master list, found by reading the files freelancer.ini lists for that kind of record (the
// equipment and goods files for an item, the ships and goods files for a ship, the universe files
// for a base, the faction files for a faction). Nothing for another list or an install whose
// freelancer.ini cannot be read. Reads files only: safe off the window's thread.
std::vector<SourceSection> recordSources(const std::string& installDir, ListId master, std::string_view nickname,
                                         IMessageSink* sink = nullptr);

// The sections as zedrin-cli source prints them: per section its file, ":" and line, " (binary INI)"
// for a decoded file, then its text and a blank line; as visibleText shows it.
std::string sourcesText(const std::vector<SourceSection>& sections);

// The bytes of a game file as UTF-8 text that is safe to show: valid UTF-8 stays, any other byte
// is the character of its number (Latin-1, as the game's files mostly write them), and control
// characters other than tab and line ends are made visible (U+241B for an escape, \x9B for a C1
// control) instead of acting on a terminal.
std::string visibleText(std::string_view bytes);
