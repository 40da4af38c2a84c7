/*
 * Reads the ini files of a game install into one TravelData: systems with their objects, solar
 * archetypes, ids of locked gates and commodity volumes. readTravelData runs the steps through one
 * CInstallFiles, which finds and reads the files. readMainIni must come first, since it sets the
 * data folder that the later paths build on and lists the files the later steps walk. If the main
 * ini cannot be read, those lists stay empty and so does the result. Where a system, object or
 * solar nickname repeats, the first usable entry wins.
 */
#include "routes/travel_reader.h"

#include "grammars/value_scanners.h"
#include "loading/install_paths.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "routes/section_reader.h"
#include "shell/message_sink.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

using namespace std::string_view_literals;

// The first field of a key's value in lower case, so that nicknames compare whatever their
// spelling. A missing key gives an empty string, which callers treat like an empty value. The
// index is unchecked: fieldsOf has to give at least one field for every value.
std::string firstField(const IniSection& section, std::string_view key)
{
    const std::string* value = section.value(key);
    return value ? lowerText(fieldsOf(*value)[0]) : std::string();
}

// The files of one install, read through a loader of their own so that a load of the store may
// run meanwhile.
class CInstallFiles {
public:
    CInstallFiles(const std::string& installDir, IMessageSink* sink) : files_(scratch_), installDir_(trimInstallDir(installDir))
    {
        files_.setSink(sink);
        // Taken from the trimmed folder, and needed before any path is built.
        separator_ = separatorFor(installDir_);
        files_.rememberFolders(true);
    }
    ~CInstallFiles() { files_.rememberFolders(false); }
    CInstallFiles(const CInstallFiles&) = delete;
    CInstallFiles& operator=(const CInstallFiles&) = delete;

    std::string exePath(std::string_view name) const
    {
        std::string folder = installDir_;
        folder += separator_;
        folder += "Exe";
        folder += separator_;
        return joinGamePath(folder, name, separator_);
    }
    // Must run before the first dataPath call, which joins onto the folder set here; readMainIni
    // does it as its last step.
    void setDataPath(std::string_view dataPath) { dataDir_ = dataDirFor(installDir_, dataPath, separator_); }
    std::string dataPath(std::string_view entry) const { return joinGamePath(dataDir_, entry, separator_); }

    // The wanted sections of the file at path; none (and a status text) when it cannot be read.
    std::vector<IniSection> read(const std::string& path, std::span<const std::string_view> sections,
                                 std::span<const std::string_view> keys)
    {
        if (!files_.openFile(path, text_)) {
            files_.postStatus("Failed to read " + path);
            return {};
        }
        CSectionReader reader(sections, keys);
        reader.attach(text_);
        // The file is lexed to its end before anything is returned. So readSystems may read a
        // system's file while it still walks the sections of the universe file, although both
        // reads fill the same text_.
        while (reader.lex() > 0) {
        }
        return reader.take();
    }

private:
    // Stays declared before files_: members are constructed in the order of declaration, and
    // files_ is constructed with this store.
    CGameData scratch_;
    CTools files_;
    std::string installDir_;
    std::string dataDir_;
    char separator_;
    std::string text_;
};

struct MainIni {
    std::vector<std::string> universe, solar, equipment;
    std::string initialWorld;
};

// Collects the file entries in the order they are listed, repeats included; of several data paths
// or initial worlds the last one counts. One list of keys serves both sections, so the section
// name is tested with each key: a universe line under freelancer is ignored.
MainIni readMainIni(CInstallFiles& files)
{
    constexpr std::array sections = {"freelancer"sv, "data"sv};
    constexpr std::array keys = {"data path"sv, "initial_world"sv, "universe"sv, "solar"sv, "equipment"sv};
    MainIni ini;
    std::string dataPath;
    for (const IniSection& section : files.read(files.exePath("freelancer.ini"), sections, keys)) {
        for (const auto& [key, value] : section.keys) {
            if (section.name == "freelancer" && key == "data path")
                dataPath = value;
            else if (section.name == "freelancer" && key == "initial_world")
                ini.initialWorld = value;
            else if (section.name == "data" && key == "universe")
                ini.universe.push_back(value);
            else if (section.name == "data" && key == "solar")
                ini.solar.push_back(value);
            else if (section.name == "data" && key == "equipment")
                ini.equipment.push_back(value);
        }
    }
    // Set after the loop, because the data path may stand below the entries that depend on it;
    // these are kept as written and joined only when their file is read.
    files.setDataPath(dataPath);
    return ini;
}

// An object counts with three numbers in its position; the first of a nickname wins.
void addObject(StarSystem& system, const IniSection& section)
{
    const std::string* nickname = section.value("nickname");
    const std::string* pos = section.value("pos");
    if (!nickname || nickname->empty() || !pos)
        return;
    const std::vector<std::string_view> numbers = fieldsOf(*pos);
    SpaceObject object;
    if (numbers.size() < 3 || !numberField(numbers[0], object.x) || !numberField(numbers[1], object.y) ||
        !numberField(numbers[2], object.z))
        return;
    std::string key = lowerText(*nickname);
    // Tested after the position, so an object with a bad position does not take the nickname from
    // a later, good one.
    if (system.byNickname.contains(key))
        return;
    object.nickname = *nickname;
    object.archetype = firstField(section, "archetype");
    object.base = firstField(section, "base");
    object.dockWith = firstField(section, "dock_with");
    if (const std::string* name = section.value("ids_name"))
        parseUInt(name->c_str(), object.idsName);
    object.nextRing = firstField(section, "next_ring");
    object.prevRing = firstField(section, "prev_ring");
    if (const std::string* target = section.value("goto")) {
        const std::vector<std::string_view> fields = fieldsOf(*target);
        // A goto with fewer than two fields is passed over and the object is still kept. Both
        // names keep their written case, while byNickname is keyed in lower case, so a lookup has
        // to lower them first.
        if (fields.size() >= 2) {
            object.gotoSystem = fields[0];
            object.gotoObject = fields[1];
        }
    }
    // The size before the push is the index of the new object: with two objects stored, the third
    // gets 2. The two lines must keep this order.
    system.byNickname.emplace(std::move(key), static_cast<uint32_t>(system.objects.size()));
    system.objects.push_back(std::move(object));
}

// A system counts on the navigation map with two numbers in its pos.
void placeOnGrid(StarSystem& system, const IniSection& entry)
{
    const std::string* pos = entry.value("pos");
    if (!pos)
        return;
    const std::vector<std::string_view> numbers = fieldsOf(*pos);
    // Only placed tells whether the grid position counts: with "5, x" the first number parses, the
    // second fails and placed is false, though gridX may be set already.
    system.placed = numbers.size() >= 2 && numberField(numbers[0], system.gridX) && numberField(numbers[1], system.gridY);
}

// Cancel is looked at before each system's entry, never within one, so the systems stored by then
// are whole.
void readSystems(CInstallFiles& files, const MainIni& ini, TravelData& data, const std::atomic<bool>* cancel)
{
    constexpr std::array universeSections = {"system"sv};
    constexpr std::array universeKeys = {"nickname"sv, "file"sv, "pos"sv};
    constexpr std::array objectSections = {"object"sv};
    constexpr std::array objectKeys = {"nickname"sv, "pos"sv, "archetype"sv, "base"sv, "dock_with"sv,
                                       "goto"sv, "next_ring"sv, "prev_ring"sv, "ids_name"sv};
    for (const std::string& universe : ini.universe) {
        for (const IniSection& entry : files.read(files.dataPath(universe), universeSections, universeKeys)) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            const std::string* nickname = entry.value("nickname");
            if (!nickname || nickname->empty() || data.systemIndex.contains(lowerText(*nickname)))
                continue;
            StarSystem system;
            system.nickname = *nickname;
            placeOnGrid(system, entry);
            // A system without a file, or with one that cannot be read, is still added, with no
            // objects.
            if (const std::string* file = entry.value("file"))
                for (const IniSection& object : files.read(files.dataPath("universe\\" + *file), objectSections, objectKeys))
                    addObject(system, object);
            data.systemIndex.emplace(lowerText(system.nickname), static_cast<uint32_t>(data.systems.size()));
            data.systems.push_back(std::move(system));
        }
    }
}

// Expects the type in lower case, as firstField gives it. An empty or unlisted type is Other.
SolarKind solarKind(std::string_view type)
{
    constexpr std::pair<std::string_view, SolarKind> kinds[] = {
        {"sun", SolarKind::Sun},
        {"planet", SolarKind::Planet},
        {"station", SolarKind::Station},
        {"docking_ring", SolarKind::DockingRing},
        {"jump_gate", SolarKind::JumpGate},
        {"airlock_gate", SolarKind::JumpGate},
        {"jump_hole", SolarKind::JumpHole},
        {"tradelane_ring", SolarKind::LaneRing},
    };
    for (const auto& [name, kind] : kinds)
        if (type == name)
            return kind;
    return SolarKind::Other;
}

void readSolars(CInstallFiles& files, const MainIni& ini, TravelData& data)
{
    constexpr std::array sections = {"solar"sv};
    constexpr std::array keys = {"nickname"sv, "type"sv, "docking_sphere"sv};
    for (const std::string& file : ini.solar) {
        for (const IniSection& solar : files.read(files.dataPath(file), sections, keys)) {
            const std::string nickname = firstField(solar, "nickname");
            if (nickname.empty() || data.solars.contains(nickname))
                continue;
            const std::string type = firstField(solar, "type");
            bool dockable = false;
            // All docking_sphere lines are walked, as one that fits is enough: a "jump" line
            // followed by a "berth" line makes the solar dockable, a "jump" line alone does not.
            for (const auto& [key, value] : solar.keys) {
                const std::string sphere = key == "docking_sphere" ? lowerText(fieldsOf(value)[0]) : std::string();
                dockable = dockable || sphere == "berth" || sphere == "ring";
            }
            // The gate flag is true for just the types that solarKind maps to JumpGate; a new gate
            // type has to be added in both places.
            data.solars.emplace(nickname, SolarArchetype{type == "jump_gate" || type == "airlock_gate", dockable,
                                                         solarKind(type)});
        }
    }
}

// Real files have stray bytes after the number: its digits are the id.
void readLockedGates(CInstallFiles& files, const MainIni& ini, TravelData& data)
{
    if (ini.initialWorld.empty())
        return;
    constexpr std::array sections = {"locked_gates"sv};
    constexpr std::array keys = {"locked_gate"sv};
    for (const IniSection& section : files.read(files.dataPath(ini.initialWorld), sections, keys)) {
        for (const auto& [key, value] : section.keys) {
            // Zero stands for no id and is never stored, so a value that yields no number adds
            // nothing.
            uint32_t id = 0;
            parseUInt(value.c_str(), id);
            if (id != 0)
                data.lockedIds.insert(id);
        }
    }
}

void readVolumes(CInstallFiles& files, const MainIni& ini, TravelData& data)
{
    constexpr std::array sections = {"commodity"sv};
    constexpr std::array keys = {"nickname"sv, "volume"sv};
    for (const std::string& file : ini.equipment) {
        for (const IniSection& commodity : files.read(files.dataPath(file), sections, keys)) {
            const std::string nickname = firstField(commodity, "nickname");
            const std::string* volume = commodity.value("volume");
            double value = 0;
            // A commodity whose volume is missing or no number gets no entry at all, rather than a
            // volume of 0.
            if (!nickname.empty() && volume && numberField(fieldsOf(*volume)[0], value))
                data.volumes.emplace(nickname, static_cast<float>(value));
        }
    }
}

} // namespace

// A cancelled read returns what it has, with nothing in the data to mark it, so the caller has to
// look at the flag itself. Cancel is heeded only up to the end of the systems; the steps after
// that run through.
TravelData readTravelData(const std::string& installDir, IMessageSink* sink, const std::atomic<bool>* cancel)
{
    TravelData data;
    CInstallFiles files(installDir, sink);
    const MainIni ini = readMainIni(files);
    readSystems(files, ini, data, cancel);
    // readSystems returns in the same way whether it finished or was stopped, so the flag is asked
    // again before the other files are read.
    if (cancel && cancel->load(std::memory_order_relaxed))
        return data;
    readSolars(files, ini, data);
    readLockedGates(files, ini, data);
    readVolumes(files, ini, data);
    return data;
}
