#pragma once
#include "checks/check_row.h"
#include "checks/install_files.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a reference must name.
enum class Target { Equipment, // a section of the equipment files
                    Munition,
                    Mine,
                    CounterMeasure,
                    Motor,
                    Explosion,
                    Good,
                    HullGood, // a [Good] of category shiphull
                    Ship,
                    Base, // a [Base] of the universe
                    System,
                    Faction,
                    Loadout,
                    Solar,
                    ShipOrSolar,
                    EquipmentOrGood,
                    ObjectOfSystem, // an object of the same system
                    ZoneOfSystem,
                    FileInData,     // a file on disk, relative to DATA
                    FileInUniverse, // relative to DATA/UNIVERSE
                    FileInExe };

// One reference check: in a file of a kind, a key of a section names something that target must
// hold. field picks the value among the key's comma-separated ones. Its problem reads
// "<key> names '<value>', which no <what> defines" (for a file: "..., which is not on disk").
struct ReferenceCheck {
    FileKind file;
    const char* section; // as the game's files write it; matched ignoring case
    const char* key;
    int field;
    Target target;
    Severity severity;
    const char* what;
};

// Every reference check, a new one being one entry.
std::span<const ReferenceCheck> referenceChecks();

// The keys the check reads in files of a kind, lowercased: those of the reference checks,
// nickname, and the ones the other checks read. Made once, kept for the whole run.
std::span<const std::string> keysRead(FileKind kind);

// The row of a problem at place, its section and key spelled as the game's files spell them.
CheckRow rowAt(const Place& place, Severity severity, std::string problem);

// The problem's words for a value that target lacks.
std::string missingWords(const ReferenceCheck& check, std::string_view value);
