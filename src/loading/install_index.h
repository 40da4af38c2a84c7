#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IMessageSink;

// A section's nickname key: the record the install defines there.
struct NicknameDefinition {
    std::string nickname; // as written
    std::string section;  // the section's name, lowercased
    std::string file;     // relative to the install, as found on disk, with '/'
    std::size_t line = 0; // the key's line, from 1 (a binary file's as Show Source shows it)
};

// A key that names a resource id (ids_name, ids_info, strid_name, ...).
struct IdReference {
    uint32_t id = 0;
    std::string key;      // lowercased
    std::string section;  // lowercased
    std::string nickname; // of the key's section, as written; empty when it has none
    std::string file;
    std::size_t line = 0;
};

// Every nickname and every resource id that the install's INI files write, each at its file and
// line, in the order of the files.
struct InstallIndex {
    std::vector<NicknameDefinition> nicknames;
    std::vector<IdReference> ids;
    bool mainIniRead = false; // false: the folder holds no readable EXE/freelancer.ini
};

// Reads the files freelancer.ini lists in [Data] and its initial world, the system files the
// universe files name, and the mission files read by fixed path (mbases.ini, npcships.ini), plain
// or binary, each found ignoring case and read once. Files that cannot be read are left out, with
// a status text; decoding messages go to sink (may be null). Stops early, with part of the index,
// once cancel is set.
InstallIndex readInstallIndex(const std::string& installDir, IMessageSink* sink,
                              const std::atomic<bool>* cancel = nullptr);
