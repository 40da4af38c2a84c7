/*
 * Holds the table of reference checks and derives from it what the rest of the check needs.
 * keysRead turns the table, together with kExtraKeys, into the key names the index reader keeps,
 * so a key it does not list is dropped while reading and no check can see it. rowAt and
 * missingWords turn a finding into a report row and its sentence, with names spelled as in the
 * tables although the index holds them lowercased. The key lists are built once, so callers may
 * keep the spans.
 */
#include "checks/check_table.h"

#include "grammars/value_scanners.h"

#include <algorithm>
#include <array>

namespace {

using F = FileKind;
using T = Target;
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// Columns follow ReferenceCheck: file kind, section, key, field, target, severity, words. File
// targets leave the words empty because missingWords does not use them there. Only Group's rep has
// a field other than 0, since the faction is not its first value.
constexpr ReferenceCheck kChecks[] = {
    // freelancer.ini: the files the game reads first.
    {F::Main, "Freelancer", "initial_world", 0, T::FileInData, E, ""},
    {F::Main, "Data", "groups", 0, T::FileInData, E, ""},
    {F::Main, "Data", "universe", 0, T::FileInData, E, ""},
    {F::Main, "Data", "solar", 0, T::FileInData, E, ""},
    {F::Main, "Data", "ships", 0, T::FileInData, E, ""},
    {F::Main, "Data", "equipment", 0, T::FileInData, E, ""},
    {F::Main, "Data", "goods", 0, T::FileInData, E, ""},
    {F::Main, "Data", "markets", 0, T::FileInData, E, ""},
    {F::Main, "Data", "loadouts", 0, T::FileInData, E, ""},
    {F::Main, "Resources", "DLL", 0, T::FileInExe, E, ""},
    // Markets.
    {F::Markets, "BaseGood", "base", 0, T::Base, E, "[Base] of the universe"},
    {F::Markets, "BaseGood", "MarketGood", 0, T::Good, E, "[Good]"},
    // Goods.
    {F::Goods, "Good", "equipment", 0, T::Equipment, E, "section of the equipment files"},
    {F::Goods, "Good", "hull", 0, T::HullGood, E, "[Good] of category shiphull"},
    {F::Goods, "Good", "ship", 0, T::Ship, E, "[Ship]"},
    {F::Goods, "Good", "addon", 0, T::Equipment, E, "section of the equipment files"},
    // Equipment.
    {F::Equipment, "Gun", "projectile_archetype", 0, T::Munition, E, "[Munition]"},
    {F::Equipment, "MineDropper", "projectile_archetype", 0, T::Mine, E, "[Mine]"},
    {F::Equipment, "CounterMeasureDropper", "projectile_archetype", 0, T::CounterMeasure, E, "[CounterMeasure]"},
    {F::Equipment, "Munition", "motor", 0, T::Motor, E, "[Motor]"},
    {F::Equipment, "Munition", "explosion_arch", 0, T::Explosion, E, "[Explosion]"},
    {F::Equipment, "Mine", "explosion_arch", 0, T::Explosion, E, "[Explosion]"},
    // Loadouts.
    {F::Loadouts, "Loadout", "archetype", 0, T::ShipOrSolar, W, "[Ship] or [Solar]"},
    {F::Loadouts, "Loadout", "equip", 0, T::EquipmentOrGood, E, "equipment section or [Good]"},
    {F::Loadouts, "Loadout", "cargo", 0, T::EquipmentOrGood, E, "equipment section or [Good]"},
    // Universe.
    {F::Universe, "Base", "system", 0, T::System, E, "[system] of the universe"},
    {F::Universe, "Base", "file", 0, T::FileInData, E, ""},
    {F::Universe, "system", "file", 0, T::FileInUniverse, E, ""},
    // System files.
    {F::System, "Object", "archetype", 0, T::Solar, E, "[Solar]"},
    {F::System, "Object", "loadout", 0, T::Loadout, W, "[Loadout]"},
    {F::System, "Object", "base", 0, T::Base, E, "[Base] of the universe"},
    {F::System, "Object", "dock_with", 0, T::Base, E, "[Base] of the universe"},
    {F::System, "Object", "reputation", 0, T::Faction, E, "[Group] of the factions"},
    {F::System, "Object", "prev_ring", 0, T::ObjectOfSystem, E, "[Object] of this system"},
    {F::System, "Object", "next_ring", 0, T::ObjectOfSystem, E, "[Object] of this system"},
    {F::System, "Object", "parent", 0, T::ObjectOfSystem, E, "[Object] of this system"},
    {F::System, "Asteroids", "file", 0, T::FileInData, E, ""},
    {F::System, "Asteroids", "zone", 0, T::ZoneOfSystem, E, "[Zone] of this system"},
    {F::System, "Nebula", "file", 0, T::FileInData, E, ""},
    {F::System, "Nebula", "zone", 0, T::ZoneOfSystem, E, "[Zone] of this system"},
    // Asteroid fields' loot.
    {F::Asteroid, "LootableZone", "asteroid_loot_commodity", 0, T::Good, E, "[Good]"},
    {F::Asteroid, "LootableZone", "dynamic_loot_commodity", 0, T::Good, E, "[Good]"},
    // Factions and the missions' files.
    {F::Factions, "Group", "rep", 1, T::Faction, E, "[Group] of the factions"},
    {F::MBases, "MBase", "local_faction", 0, T::Faction, E, "[Group] of the factions"},
    {F::NpcShips, "NPCShipArch", "loadout", 0, T::Loadout, E, "[Loadout]"},
    {F::NpcShips, "NPCShipArch", "ship_archetype", 0, T::Ship, E, "[Ship]"},
    {F::FactionProps, "FactionProps", "affiliation", 0, T::Faction, E, "[Group] of the factions"},
};

// Keys read for the checks that are not one reference each.
struct ExtraKeys {
    FileKind file;
    // Slots left out of an entry are null, and keysRead skips them. An entry holds up to four
    // keys; a longer list does not compile until the array grows.
    std::array<const char*, 4> keys;
};
constexpr ExtraKeys kExtraKeys[] = {
    {F::Equipment, {"ids_name"}},      // names
    {F::Goods, {"category", "price"}}, // hull goods, prices
    {F::Ships, {"ids_name"}},          // names
    {F::Universe, {"strid_name"}},     // names
    {F::Factions, {"ids_name"}},       // names
    {F::System, {"goto"}},             // jumps and their way back
};

// Spellings of the sections (and keys) that other checks read.
constexpr const char* kSpellings[] = {"Commodity", "Ship", "Group", "Zone", "Solar", "Loadout", "Good", "Base", "system", "ids_name", "strid_name", "goto", "price"};

// A lowercased section (or key) name as the game's files spell it.
std::string spelled(std::string_view lower, bool section)
{
    std::string scratch;
    auto same = [&](const char* name) {
        assignLower(scratch, name);
        return scratch == lower;
    };
    // The flag picks the column to search, which matters for words that are both: section
    // "loadout" comes back as "Loadout", key "loadout" as "loadout". The table goes before
    // kSpellings, so key "base" is answered here and never reaches the section's "Base" there.
    for (const ReferenceCheck& check : kChecks)
        if (const char* name = section ? check.section : check.key; same(name))
            return name;
    for (const char* name : kSpellings)
        if (same(name))
            return name;
    return std::string(lower);
}

} // namespace

// Each part of place may be null and then leaves its fields at their defaults; without a section
// the line stays 0, the mark of a whole file. The texts are copied into the row, which lets it
// outlive the files it describes.
CheckRow rowAt(const Place& place, Severity severity, std::string problem)
{
    CheckRow row;
    row.severity = severity;
    if (place.file) {
        row.file = place.file->shown;
        row.path = place.file->path;
        row.order = place.file->order;
    }
    if (place.section) {
        row.line = place.key ? place.key->line : place.section->line;
        row.section = spelled(place.section->name, true);
        row.nickname = place.section->nickname();
    }
    if (place.key)
        row.key = spelled(place.key->name, false);
    row.problem = std::move(problem);
    return row;
}

std::span<const ReferenceCheck> referenceChecks() { return kChecks; }

std::span<const std::string> keysRead(FileKind kind)
{
    // The lists for every kind are made together on the first call, and the language runs this
    // initialization once even with several threads. They must not change afterwards: the name of
    // an IndexedKey is a view of one of these strings.
    static const auto lists = [] {
        std::array<std::vector<std::string>, kFileKinds> all;
        for (std::size_t at = 0; at < kFileKinds; ++at) {
            std::vector<std::string>& keys = all[at];
            auto add = [&](const char* key) {
                std::string lower;
                assignLower(lower, key);
                // A key in several rows is kept once. For Equipment eight names are offered,
                // nickname, six from the table and ids_name, and five remain: nickname,
                // projectile_archetype, motor, explosion_arch, ids_name.
                if (std::find(keys.begin(), keys.end(), lower) == keys.end())
                    keys.push_back(std::move(lower));
            };
            const auto of = static_cast<FileKind>(at);
            // Wanted in every kind, because records are identified by it; without it
            // IndexedSection::nickname() would be empty and CCollections would gather nothing.
            add("nickname");
            for (const ReferenceCheck& check : kChecks)
                if (check.file == of)
                    add(check.key);
            for (const ExtraKeys& extra : kExtraKeys)
                if (extra.file == of)
                    for (const char* key : extra.keys)
                        if (key)
                            add(key);
            if (of == F::Main)
                add("data path");
        }
        return all;
    }();
    return lists[static_cast<std::size_t>(kind)];
}

std::string missingWords(const ReferenceCheck& check, std::string_view value)
{
    const std::string named = std::string(check.key) + " names '" + std::string(value) + "', which ";
    // File targets need their own ending, as their what is empty. For the key base and the value
    // Li99 the other ending gives "base names 'Li99', which no [Base] of the universe defines".
    if (check.target == T::FileInData || check.target == T::FileInUniverse || check.target == T::FileInExe)
        return named + "is not on disk";
    return named + "no " + check.what + " defines";
}
