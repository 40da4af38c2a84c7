#include "cli/commands.h"
#include "views/table_output.h"

#include "model/game_data.h"
#include "views/infocard_ids.h"
#include "views/list_ctrl.h"
#include "views/list_diff.h"
#include "views/list_texts.h"
#include "views/record_sources.h"
#include "views/view_lists.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// A master list, by its zedrin-cli name.
std::optional<ListId> findMaster(std::string_view name)
{
    const std::optional<ListId> id = listNamed(name);
    return id && isUpperList(*id) ? id : std::nullopt;
}

// A lower list, by its zedrin-cli name.
std::optional<ListId> findLinked(std::string_view name)
{
    const std::optional<ListId> id = listNamed(name);
    return id && !isUpperList(*id) ? id : std::nullopt;
}

// Nicknames are looked up lowercased, as the grammars enter them.
std::string lowercase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

template <class V> V lookup(const CTextMap<V>& map, std::string_view key)
{
    const V* value = map.lookup(lowercase(key));
    return value ? *value : nullptr;
}

// The record a KEY names in one of the store's maps, by its type.
SourceRecord recordNamed(CGameData& store, ListKeys keys, std::string_view key)
{
    switch (keys) {
    case ListKeys::Bases:
        if (const BaseRec* base = lookup(store.baseMap, key))
            return base;
        break;
    case ListKeys::Factions:
        if (const FactionRec* faction = lookup(store.factionMap, key))
            return faction;
        break;
    case ListKeys::Goods:
        if (const EquipmentRec* good = lookup(store.goods, key))
            return sourceOfGood(*good);
        break;
    case ListKeys::Loadouts:
        store.ensureFleet();
        if (const LoadoutRec* loadout = lookup(store.loadoutMap, key))
            return loadout;
        break;
    case ListKeys::NpcShips:
        store.ensureFleet();
        if (const NpcShipRec* npc = lookup(store.npcShipMap, key))
            return npc;
        break;
    case ListKeys::None: break;
    }
    return {};
}

int noRecord(std::ostream& err, std::string_view list, std::string_view key)
{
    err << "zedrin-cli: " << key << " names no record for " << list << '\n';
    return ExitNoRecord;
}

// Builds the columns, checks the sort column, fills the list and prints it.
int show(CFLListCtrl& list, const CliOptions& options, std::ostream& out, std::ostream& err,
         const std::function<void()>& fill)
{
    list.setExtraColumns(options.extraColumns);
    list.Init();
    if (options.sortColumn >= list.columnCount()) {
        err << "zedrin-cli: --sort " << options.sortColumn << ": " << options.args[0] << " has "
            << list.columnCount() << " columns\n";
        return ExitUsage;
    }
    list.setSortOrder(options.sortColumn, !options.sortDescending);
    fill();
    writeList(out, options.args[0], list, options.format);
    return ExitOk;
}

// The master record a lower list is shown for, and the tab that routes its selection there.
struct LinkedSource {
    ListId master;
    int tab;
    SourceRecord record;
};

// The KEY of a lower list names a record of the upper list of its first tab; related bases are
// shown for any item, a ship as the Ships tab routes it (through its package).
std::optional<LinkedSource> linkedSource(CGameData& store, ListId lower, std::string_view key)
{
    const int first = [&] {
        for (int tab = 0; tab < kTabCount; ++tab)
            if (kTabs[tab].lower == lower)
                return tab;
        return 0;
    }();
    const ListId master = kTabs[first].upper;
    const SourceRecord record = recordNamed(store, listDef(master).keys, key);
    if (lower == ListId::RelatedBases) {
        if (std::holds_alternative<std::monostate>(record))
            return std::nullopt;
        if (std::holds_alternative<const ShipRec*>(record))
            return LinkedSource{ListId::Ships, tabShowing(ListId::Ships, lower), record};
        return LinkedSource{master, first, record};
    }
    // The gun modifiers are a gun's, the ship details a ship's.
    bool fits = !std::holds_alternative<std::monostate>(record);
    if (master == ListId::Guns) {
        const auto* gun = std::get_if<const GunRec*>(&record);
        fits = gun && (*gun)->kind == KIND_GUN;
    } else if (master == ListId::Ships) {
        fits = std::holds_alternative<const ShipRec*>(record);
    }
    return fits ? std::optional(LinkedSource{master, first, record}) : std::nullopt;
}

int showLinked(CGameData& store, INameSource& names, ListId lower, const CliOptions& options, std::ostream& out,
               std::ostream& err)
{
    const std::string_view key = options.args[1];
    const auto from = linkedSource(store, lower, key);
    if (!from)
        return noRecord(err, options.args[0], key);
    CViewLists lists(store, names);
    return show(lists.list(lower), options, out, err,
                [&] { lists.selectRecord(from->master, from->tab, from->record, true); });
}

// The row of a master list that KEY names: the record the grammars' maps give, else (when the
// maps give one of another kind, as for a gun and a mine dropper of one nickname) the list's own
// record of that nickname.
std::optional<std::size_t> masterRow(CFLListCtrl& list, const void* record, std::string_view key)
{
    for (std::size_t row = 0; row < list.rowCount(); ++row)
        if (record && list.rowData(row) == record)
            return row;
    const std::string lower = lowercase(key);
    for (std::size_t row = 0; row < list.rowCount(); ++row)
        if (const char* nickname = nicknameOf(list.sourceOf(row)); nickname && lowercase(nickname) == lower)
            return row;
    return std::nullopt;
}

// What a master list shows for KEY, as the browser asks for it: the row's infocards or a text of
// its own for the pane, and the record's nickname.
struct MasterRecord {
    std::optional<std::vector<uint32_t>> infocards;
    std::optional<std::string> text;
    std::string nickname;
};
std::optional<MasterRecord> masterRecord(ListId master, CGameData& store, INameSource& names, std::string_view key)
{
    const void* record = recordKey(recordNamed(store, listDef(master).keys, key));
    const auto list = makeList(master, store, names);
    list->Init();
    list->Load();
    const auto row = masterRow(*list, record, key);
    if (!row)
        return std::nullopt;
    return MasterRecord{list->rowInfocards(*row), list->rowPaneText(*row), orEmpty(nicknameOf(list->sourceOf(*row)))};
}

// A lower list's KEY names the record its row opens: a good (a ship shows its own cards), a base
// or a faction.
std::optional<std::vector<uint32_t>> linkedInfocardIds(CGameData& store, ListId lower, std::string_view key)
{
    const ListId opened = listDef(lower).opens.front();
    const SourceRecord record = recordNamed(store, listDef(opened).keys, key);
    if (lower == ListId::BaseGoods) {
        if (const auto* good = std::get_if<const EquipmentRec*>(&record))
            return marketGoodInfocardIds(**good);
        if (const auto* gun = std::get_if<const GunRec*>(&record))
            return marketGoodInfocardIds(**gun);
    }
    return infocardIdsOf(record);
}

} // namespace

bool isMasterList(std::string_view name)
{
    return findMaster(name).has_value();
}

std::unique_ptr<CFLListCtrl> makeMasterList(std::string_view name, CGameData& store, INameSource& names)
{
    const std::optional<ListId> master = findMaster(name);
    return master ? makeList(*master, store, names) : nullptr;
}

bool checkCommand(const CliOptions& options, std::string& error)
{
    const std::string& command = options.command;
    const auto& args = options.args;
    error.clear();
    if (command == "load") {
        if (!args.empty())
            error = "load takes no arguments";
    } else if (command == "list") {
        if (args.empty())
            error = "list needs a list name";
        else if (findMaster(args[0]) && args.size() != 1)
            error = "list " + args[0] + " takes no KEY";
        else if (findLinked(args[0]) && args.size() != 2)
            error = "list " + args[0] + " needs one KEY";
        else if (!listNamed(args[0]))
            error = "unknown list " + args[0];
    } else if (command == "infocard") {
        if (args.size() != 2)
            error = "infocard needs a list name and a KEY";
        else if (const std::optional<ListId> id = listNamed(args[0]); !id || !listDef(*id).followsSelection)
            error = "no infocard for list " + args[0];
    } else if (command == "source") {
        if (args.size() != 2 || !findMaster(args[0]))
            error = "source needs a master list and a KEY";
    } else if (command == "search") {
        if (args.size() != 1 || args[0].empty())
            error = "search needs one TEXT";
    } else if (command == "diff") {
        if (args.size() != 2)
            error = "diff needs the other install's folder and a list name";
        else if (options.sortColumn >= static_cast<int>(changeColumns().size()))
            error = "--sort " + std::to_string(options.sortColumn) + ": diff has " +
                    std::to_string(changeColumns().size()) + " columns";
    } else if (command == "check" || command == "jumps" || command == "routes") {
        if (!args.empty())
            error = command + " takes no arguments";
    } else if (command == "travel") {
        if (args.size() != 2)
            error = "travel needs two bases, FROM and TO";
    } else if (command == "string") {
        if (args.size() != 1 || !parseResourceId(args[0]))
            error = "string takes one resource id (a decimal number)";
    } else if (isLookupCommand(command)) {
        error = checkLookupCommand(options);
    } else {
        error = "unknown command " + command;
    }
    return error.empty() && travelOptionsFit(options, error);
}

int runList(CGameData& store, INameSource& names, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    const ListId id = *listNamed(options.args[0]);
    if (isUpperList(id)) {
        const auto list = makeList(id, store, names);
        return show(*list, options, out, err, [&] { list->Load(); });
    }
    return showLinked(store, names, id, options, out, err);
}

int runInfocard(CGameData& store, INameSource& names, IInfocardSource& infocards, const CliOptions& options,
                std::ostream& out, std::ostream& err)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    const std::string_view name = options.args[0];
    const std::string_view key = options.args[1];
    const ListId id = *listNamed(name);
    const auto card = isUpperList(id) ? masterRecord(id, store, names, key)
                                      : MasterRecord{linkedInfocardIds(store, id, key), {}, {}};
    if (!card || !card->infocards)
        return noRecord(err, name, key);
    if (card->text)
        out << *card->text << '\n';
    else
        out << infocardPaneText(infocards, *card->infocards, options.gameFormatting ? InfocardStyle::Game : InfocardStyle::Specified)
            << '\n';
    return ExitOk;
}

int runSource(CGameData& store, INameSource& names, const std::string& installDir, const CliOptions& options,
              std::ostream& out, std::ostream& err)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    const std::string_view name = options.args[0];
    const std::string_view key = options.args[1];
    const ListId master = *findMaster(name);
    // A KEY counts when the list shows its record, as the browser's Show Source sees it.
    const auto record = masterRecord(master, store, names, key);
    if (!record)
        return noRecord(err, name, key);
    const std::vector<SourceSection> sections = recordSources(installDir, master, record->nickname);
    if (sections.empty()) {
        err << "zedrin-cli: no section of the INI files defines " << key << '\n';
        return ExitNoRecord;
    }
    out << sourcesText(sections);
    return ExitOk;
}
