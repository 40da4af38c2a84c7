#pragma once
#include <cstdint>
#include <string>
#include <vector>

// How bad a problem is: an error crashes the game or loses or spoils a record; a warning works
// but is probably not what the modder meant.
enum class Severity { Error,
                      Warning };

const char* severityName(Severity severity);

// One problem that the install check found, where it is written.
struct CheckRow {
    Severity severity = Severity::Error;
    std::string file;     // relative to the install, as found on disk, with '/'
    std::string path;     // the same file's full path on disk
    uint32_t line = 0;    // from 1 (of the decoded text for a binary file); 0 for a whole file
    std::string section;  // the section's name
    std::string key;      // the key's name; empty for a problem of a whole section
    std::string nickname; // the record the line belongs to
    std::string problem;  // a sentence naming both sides
    uint32_t order = 0;   // where the file came in the reading, for the report's order
};

// The column titles of the report, in order.
const std::vector<std::string>& checkColumns();
