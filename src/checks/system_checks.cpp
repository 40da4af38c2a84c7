// The checks that read system files as a whole: bases, trade lanes and jumps.
#include "checks/check_table.h"
#include "checks/rule_checks.h"
#include "routes/section_reader.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Calls visit(file, section) for every [Object] of every system file.
template <class Visit> void eachObject(const CCheckedInstall& install, Visit visit)
{
    for (const IndexedFile& file : install.files())
        if (file.kind == FileKind::System)
            for (const IndexedSection& section : file.sections)
                if (section.name == "object")
                    visit(file, section);
}

std::string firstFieldLowered(const IndexedKey& key) { return lowered(fieldsOf(key.value)[0]); }

} // namespace

// An object that is, or docks with, a base of another system.
void checkBaseSystems(CheckContext& context)
{
    eachObject(context.install, [&](const IndexedFile& file, const IndexedSection& section) {
        for (const IndexedKey& key : section.keys) {
            if (key.name != "base" && key.name != "dock_with")
                continue;
            const Place* base = context.collections.bases().find(firstFieldLowered(key));
            const IndexedKey* system = base ? base->section->key("system") : nullptr;
            // A base of no system is the fault of its own line.
            if (!system || lowered(system->value) == file.system || !context.collections.systems().find(lowered(system->value)))
                continue;
            context.rows.push_back(rowAt({&file, &section, &key}, Severity::Warning,
                                         std::string(key.name) + " names '" + std::string(key.value) +
                                             "', a base of system '" + std::string(system->value) + "', not of this system"));
        }
    });
}

// A base of the universe that no object of any system docks with cannot be reached.
void checkUndockedBases(CheckContext& context)
{
    std::unordered_set<std::string> docked;
    eachObject(context.install, [&](const IndexedFile&, const IndexedSection& section) {
        if (const IndexedKey* key = section.key("dock_with"))
            docked.insert(firstFieldLowered(*key));
    });
    for (const IndexedFile& file : context.install.files()) {
        if (file.kind != FileKind::Universe)
            continue;
        for (const IndexedSection& section : file.sections) {
            const std::string_view nickname = section.nickname();
            if (section.name != "base" || nickname.empty() || docked.contains(lowered(nickname)))
                continue;
            context.rows.push_back(rowAt({&file, &section, nullptr}, Severity::Warning,
                                         "No object of any system docks with base '" + std::string(nickname) + "'"));
        }
    }
}

// A trade lane whose rings lead round in a circle: the game follows it for ever. One row per loop
// and direction, at the loop's ring that comes first in its file; a prev_ring loop over the rings
// of a next_ring loop is the same fault and is not named twice.
void checkRingLoops(CheckContext& context)
{
    for (const IndexedFile& file : context.install.files()) {
        const SystemContents* contents = file.kind == FileKind::System ? context.collections.system(file.system) : nullptr;
        if (!contents || contents->file != &file)
            continue;
        std::unordered_set<std::string> inNextLoops;
        for (const char* direction : {"next_ring", "prev_ring"}) {
            // The link of each object, in file order; 0 unseen, 1 on the walk, 2 done.
            std::unordered_map<std::string, int> state;
            for (const IndexedSection& start : file.sections) {
                if (start.name != "object" || start.nickname().empty() || state[lowered(start.nickname())] != 0)
                    continue;
                std::vector<const IndexedSection*> walk;
                const IndexedSection* at = &start;
                while (at) {
                    int& seen = state[lowered(at->nickname())];
                    if (seen == 2)
                        break;
                    if (seen == 1) {
                        // The loop is the walk from the ring met again.
                        std::size_t first = 0;
                        while (walk[first] != at)
                            ++first;
                        const IndexedSection* earliest = walk[first];
                        bool seenBefore = direction == std::string_view("prev_ring");
                        for (std::size_t i = first; i < walk.size(); ++i) {
                            if (walk[i]->line < earliest->line)
                                earliest = walk[i];
                            if (direction == std::string_view("next_ring"))
                                inNextLoops.insert(lowered(walk[i]->nickname()));
                            else
                                seenBefore = seenBefore && inNextLoops.contains(lowered(walk[i]->nickname()));
                        }
                        if (!seenBefore)
                            context.rows.push_back(rowAt({&file, earliest, earliest->key(direction)}, Severity::Error,
                                                         std::string(direction) + " leads round a loop of " +
                                                             std::to_string(walk.size() - first) + " rings back to '" +
                                                             std::string(earliest->nickname()) + "'"));
                        break;
                    }
                    seen = 1;
                    walk.push_back(at);
                    const IndexedKey* link = at->key(direction);
                    const Place* next = link ? contents->objects.find(firstFieldLowered(*link)) : nullptr;
                    at = next ? next->section : nullptr;
                }
                for (const IndexedSection* done : walk)
                    state[lowered(done->nickname())] = 2;
            }
        }
    }
}

// A jump names a system and an object of it (else the game cannot take it), and that object's
// own jump should lead back.
void checkJumps(CheckContext& context)
{
    const CCollections& collections = context.collections;
    eachObject(context.install, [&](const IndexedFile& file, const IndexedSection& section) {
        const IndexedKey* key = section.key("goto");
        if (!key)
            return;
        const Place row{&file, &section, key};
        const std::vector<std::string_view> fields = fieldsOf(key->value);
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
            context.rows.push_back(rowAt(row, Severity::Error, "goto '" + std::string(key->value) + "' names no system and object"));
            return;
        }
        const std::string system = lowered(fields[0]);
        if (!collections.systems().find(system)) {
            context.rows.push_back(rowAt(row, Severity::Error,
                                         "goto names system '" + std::string(fields[0]) + "', which no [system] of the universe defines"));
            return;
        }
        const SystemContents* target = collections.system(system);
        if (!target)
            return; // its file is missing, which its [system] says
        const Place* object = target->objects.find(lowered(fields[1]));
        if (!object) {
            context.rows.push_back(rowAt(row, Severity::Error,
                                         "goto names '" + std::string(fields[1]) + "', which no [Object] of system '" +
                                             std::string(fields[0]) + "' defines"));
            return;
        }
        const IndexedKey* back = object->section->key("goto");
        const std::vector<std::string_view> backFields = back ? fieldsOf(back->value) : std::vector<std::string_view>();
        if (backFields.size() >= 2 && lowered(backFields[0]) == file.system &&
            lowered(backFields[1]) == lowered(section.nickname()))
            return;
        context.rows.push_back(rowAt(row, Severity::Warning,
                                     "goto leads to '" + std::string(fields[1]) + "' of system '" + std::string(fields[0]) +
                                         (back ? "', whose goto does not lead back here" : "', which has no goto back")));
    });
}
