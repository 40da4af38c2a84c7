/*
 * Runs the whole check of an install and returns its problems in report order. Files are read in
 * stages: freelancer.ini, the files it lists, a few mission files at fixed paths, the system files
 * the universe names, then the asteroid and nebula files of those systems. Only after the last
 * read are the nicknames gathered and the rule checks run, adding to the same list of rows as the
 * reading. The cancel flag can stop the work on the way, which leaves a partial list.
 */
#include "checks/install_check.h"

#include "checks/check_table.h"
#include "checks/collections.h"
#include "checks/install_files.h"
#include "checks/rule_checks.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "shell/message_sink.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// The row of the line that names a file, for the problem of reading it.
CheckRow namedBy(const IndexedFile& file, const IndexedSection& section, const IndexedKey& key)
{
    return rowAt({&file, &section, &key}, Severity::Error, {});
}

// The files freelancer.ini lists, and the initial world.
void readListedFiles(CCheckedInstall& install, const std::atomic<bool>* cancel)
{
    constexpr std::pair<std::string_view, FileKind> kLists[] = {
        {"groups", FileKind::Factions},
        {"universe", FileKind::Universe},
        {"solar", FileKind::Solar},
        {"ships", FileKind::Ships},
        {"equipment", FileKind::Equipment},
        {"goods", FileKind::Goods},
        {"markets", FileKind::Markets},
        {"loadouts", FileKind::Loadouts},
    };
    const IndexedFile& main = *install.main();
    // Unwanted keys get no kind: ships in [Data] gives Ships, while DLL in [Resources] is indexed
    // too but gives nothing and is skipped. The initial world counts as Factions, so its [Group]
    // sections join the factions.
    auto kindOf = [&](const IndexedSection& section, const IndexedKey& key) -> std::optional<FileKind> {
        if (section.name == "freelancer" && key.name == "initial_world")
            return FileKind::Factions;
        for (const auto& [name, listed] : kLists)
            if (section.name == "data" && key.name == name)
                return listed;
        return std::nullopt;
    };
    std::vector<FileRequest> files;
    for (const IndexedSection& section : main.sections)
        for (const IndexedKey& key : section.keys)
            if (const std::optional<FileKind> kind = kindOf(section, key))
                files.push_back({*kind, install.dataPath(key.value), keysRead(*kind), namedBy(main, section, key), {}});
    install.read(files, cancel);
}

// The files the game reads by a path of its own.
void readMissionFiles(CCheckedInstall& install)
{
    constexpr std::pair<std::string_view, FileKind> kFixed[] = {
        {"missions\\mbases.ini", FileKind::MBases},
        {"missions\\npcships.ini", FileKind::NpcShips},
        {"missions\\faction_prop.ini", FileKind::FactionProps},
    };
    std::vector<FileRequest> files;
    // No line names these files, so their requests carry an empty row.
    for (const auto& [path, kind] : kFixed)
        files.push_back({kind, install.dataPath(path), keysRead(kind), {}, {}});
    install.read(files);
}

// Every system file the universe names, then the asteroid and nebula files those name.
void readSystemFiles(CCheckedInstall& install, const std::atomic<bool>* cancel)
{
    // The files each section of kind names with its key "file".
    auto namedIn = [&](FileKind kind, auto wanted) {
        // The requests are all collected before anything is read, since reading adds to the files
        // this loop walks.
        std::vector<FileRequest> files;
        for (const IndexedFile& file : install.files())
            for (const IndexedSection& section : file.sections)
                if (const IndexedKey* key = file.kind == kind ? section.key("file") : nullptr; key && !key->value.empty())
                    if (std::optional<FileRequest> request = wanted(file, section, *key))
                        files.push_back(std::move(*request));
        return files;
    };
    install.read(namedIn(FileKind::Universe,
                         [&](const IndexedFile& file, const IndexedSection& section, const IndexedKey& key) -> std::optional<FileRequest> {
                             // [Base] sections of the universe can have a file key as well and are
                             // left out here. So is a system without a nickname, because its
                             // objects and zones are filed under that name.
                             if (section.name != "system" || section.nickname().empty())
                                 return std::nullopt;
                             return FileRequest{FileKind::System, install.universePath(key.value), keysRead(FileKind::System),
                                                namedBy(file, section, key), lowered(section.nickname())};
                         }),
                 cancel);
    if (cancelled(cancel))
        return;
    // This pass walks the system files that the read above added, so the two cannot be swapped.
    install.read(namedIn(FileKind::System,
                         [&](const IndexedFile& file, const IndexedSection& section, const IndexedKey& key) -> std::optional<FileRequest> {
                             if (section.name != "asteroids" && section.name != "nebula")
                                 return std::nullopt;
                             return FileRequest{FileKind::Asteroid, install.dataPath(key.value), keysRead(FileKind::Asteroid), namedBy(file, section, key), {}};
                         }),
                 cancel);
}

} // namespace

std::vector<CheckRow> checkInstall(const std::string& installDir, IMessageSink* sink, const std::atomic<bool>* cancel)
{
    CCheckedInstall install(installDir, sink);
    if (install.openMain(keysRead(FileKind::Main))) {
        readListedFiles(install, cancel);
        readMissionFiles(install);
        readSystemFiles(install, cancel);
    }
    std::vector<CheckRow> rows = std::move(install.problems());
    // A cancelled run returns what it has, unsorted; the rows themselves do not tell that it was
    // cut short.
    if (!install.main() || cancelled(cancel))
        return rows;

    // Names come from the libraries freelancer.ini lists, read without a load.
    CGameData scratch;
    CTools names(scratch);
    names.loadIniOnly(installDir);
    std::string text;
    // collections points into install's files, so it must be built after the last read and
    // destroyed before install, which the order of declaration ensures.
    const CCollections collections(install.files());
    CheckContext context{install, collections, [&](uint32_t id) { return names.loadString(id, text); }, rows};
    for (const RuleCheck& check : ruleChecks()) {
        if (cancelled(cancel))
            break;
        if (sink)
            sink->postStatus(std::string("Checking the ") + check.name);
        check.run(context);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CheckRow& a, const CheckRow& b) {
        return std::pair(a.order, a.line) < std::pair(b.order, b.line);
    });
    return rows;
}

bool anyError(const std::vector<CheckRow>& rows)
{
    // Warnings alone, or no rows, give false.
    return std::any_of(rows.begin(), rows.end(), [](const CheckRow& row) { return row.severity == Severity::Error; });
}
