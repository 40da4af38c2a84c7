#include "cli/commands.h"
#include "views/table_output.h"

#include "model/game_data.h"
#include "views/infocard_ids.h"
#include "views/list_diff.h"
#include "views/view_lists.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// The store's map a list's KEY is looked up in.
enum class KeyMap { Bases,
                    Factions,
                    Goods };

struct MasterList {
    const char* name;
    KeyMap keys;
    ListId id;
};

const MasterList kMasterLists[] = {
    {"bases", KeyMap::Bases, ListId::Bases},
    {"factions", KeyMap::Factions, ListId::Factions},
    {"commodities", KeyMap::Goods, ListId::Commodities},
    {"guns", KeyMap::Goods, ListId::Guns},
    {"missiles", KeyMap::Goods, ListId::Missiles},
    {"mines", KeyMap::Goods, ListId::Mines},
    {"shields", KeyMap::Goods, ListId::Shields},
    {"thrusters", KeyMap::Goods, ListId::Thrusters},
    {"ships", KeyMap::Goods, ListId::Ships},
};

constexpr const char* kLinkedLists[] = {"base-goods", "related-bases", "faction-reps",
                                        "rep-hacks", "gun-modifiers", "ship-details"};
// The lower lists whose rows show an infocard when selected.
constexpr const char* kInfocardLinkedLists[] = {"base-goods", "related-bases", "faction-reps", "rep-hacks"};

const MasterList* findMaster(std::string_view name)
{
    for (const MasterList& list : kMasterLists)
        if (name == list.name)
            return &list;
    return nullptr;
}

template <std::size_t N> bool contains(const char* const (&names)[N], std::string_view name)
{
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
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

const void* lookupKey(const CGameData& store, KeyMap keys, std::string_view key)
{
    switch (keys) {
    case KeyMap::Bases: return lookup(store.baseMap, key);
    case KeyMap::Factions: return lookup(store.factionMap, key);
    case KeyMap::Goods: return lookup(store.goods, key);
    }
    return nullptr;
}

// The good of the given kind named key, or null.
EquipmentRec* lookupGood(const CGameData& store, std::string_view key, uint32_t kind)
{
    EquipmentRec* good = lookup(store.goods, key);
    return good && good->kind == kind ? good : nullptr;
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
    list.Init();
    if (options.sortColumn >= list.columnCount()) {
        err << "zedrin-cli: --sort " << options.sortColumn << ": " << options.args[0] << " has "
            << list.columnCount() << " columns\n";
        return ExitUsage;
    }
    list.setSortOrder(options.sortColumn, !options.sortDescending);
    fill();
    writeTable(out, options.args[0], tableOf(list), options.format);
    return ExitOk;
}

// The master row a linked list is shown for, and the tab that routes its selection there.
struct LinkedSource {
    ListId master;
    int tab;
    const void* record;
};

std::optional<LinkedSource> linkedSource(const CGameData& store, std::string_view name, std::string_view key)
{
    auto source = [](ListId master, int tab, const void* record) {
        return record ? std::optional(LinkedSource{master, tab, record}) : std::nullopt;
    };
    if (name == "base-goods")
        return source(ListId::Bases, TabBases, lookup(store.baseMap, key));
    if (name == "faction-reps")
        return source(ListId::Factions, TabFactions, lookup(store.factionMap, key));
    if (name == "rep-hacks")
        return source(ListId::Factions, TabRepHacks, lookup(store.factionMap, key));
    if (name == "gun-modifiers")
        return source(ListId::Guns, TabGunModifiers, lookupGood(store, key, KIND_GUN));
    if (name == "ship-details")
        return source(ListId::Ships, TabShipDetails, lookupGood(store, key, KIND_SHIP));
    // related-bases: any item; a ship is routed as the Ships tab routes it (through its package)
    const EquipmentRec* item = lookup(store.goods, key);
    if (item && item->kind == KIND_SHIP)
        return source(ListId::Ships, TabShips, item);
    return source(ListId::Commodities, TabCommodities, item);
}

int showLinked(CGameData& store, INameSource& names, const CliOptions& options, std::ostream& out,
               std::ostream& err)
{
    const std::string_view name = options.args[0];
    const std::string_view key = options.args[1];
    const auto from = linkedSource(store, name, key);
    if (!from)
        return noRecord(err, name, key);
    CViewLists lists(store, names);
    const ListId lower = *CViewLists::lowerListFor(from->master, from->tab);
    return show(lists.list(lower), options, out, err,
                [&] { lists.select(from->master, from->tab, from->record, true); });
}

// Whether the master list, filled as the browser fills it, shows the record.
bool listShows(const MasterList& master, CGameData& store, INameSource& names, const void* record)
{
    const auto list = makeList(master.id, store, names);
    list->Init();
    list->Load();
    for (std::size_t row = 0; row < list->rowCount(); ++row)
        if (list->rowData(row) == record)
            return true;
    return false;
}

std::optional<std::vector<uint32_t>> masterInfocardIds(const MasterList& master, CGameData& store,
                                                       INameSource& names, std::string_view key)
{
    const void* record = lookupKey(store, master.keys, key);
    if (!record || !listShows(master, store, names, record))
        return std::nullopt;
    return rowInfocardIds(master.id, record);
}

std::optional<std::vector<uint32_t>> linkedInfocardIds(const CGameData& store, std::string_view name,
                                                       std::string_view key)
{
    if (name == "base-goods") {
        const EquipmentRec* good = lookup(store.goods, key);
        if (!good)
            return std::nullopt;
        if (good->kind == KIND_SHIP)
            return shipInfocardIds(*static_cast<const ShipRec*>(good));
        return marketGoodInfocardIds(*good);
    }
    if (name == "faction-reps") {
        const FactionRec* faction = lookup(store.factionMap, key);
        return faction ? std::optional(factionInfocardIds(*faction)) : std::nullopt;
    }
    const BaseRec* base = lookup(store.baseMap, key); // related-bases and rep-hacks rows are bases
    return base ? std::optional(baseInfocardIds(*base)) : std::nullopt;
}

} // namespace

bool isMasterList(std::string_view name)
{
    return findMaster(name) != nullptr;
}

std::unique_ptr<CFLListCtrl> makeMasterList(std::string_view name, CGameData& store, INameSource& names)
{
    const MasterList* master = findMaster(name);
    return master ? makeList(master->id, store, names) : nullptr;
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
        else if (contains(kLinkedLists, args[0]) && args.size() != 2)
            error = "list " + args[0] + " needs one KEY";
        else if (!findMaster(args[0]) && !contains(kLinkedLists, args[0]))
            error = "unknown list " + args[0];
    } else if (command == "infocard") {
        if (args.size() != 2)
            error = "infocard needs a list name and a KEY";
        else if (!findMaster(args[0]) && !contains(kInfocardLinkedLists, args[0]))
            error = "no infocard for list " + args[0];
    } else if (command == "search") {
        if (args.size() != 1 || args[0].empty())
            error = "search needs one TEXT";
    } else if (command == "diff") {
        if (args.size() != 2)
            error = "diff needs the other install's folder and a list name";
        else if (options.sortColumn >= static_cast<int>(changeColumns().size()))
            error = "--sort " + std::to_string(options.sortColumn) + ": diff has " +
                    std::to_string(changeColumns().size()) + " columns";
    } else if (command == "check") {
        if (!args.empty())
            error = "check takes no arguments";
    } else if (command == "string") {
        if (args.size() != 1 || !parseResourceId(args[0]))
            error = "string takes one resource id (a decimal number)";
    } else {
        error = "unknown command " + command;
    }
    return error.empty();
}

int runList(CGameData& store, INameSource& names, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    if (const MasterList* master = findMaster(options.args[0])) {
        const auto list = makeList(master->id, store, names);
        return show(*list, options, out, err, [&] { list->Load(); });
    }
    return showLinked(store, names, options, out, err);
}

int runInfocard(CGameData& store, INameSource& names, IInfocardSource& infocards, const CliOptions& options,
                std::ostream& out, std::ostream& err)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    const std::string_view name = options.args[0];
    const std::string_view key = options.args[1];
    const MasterList* master = findMaster(name);
    const auto ids = master ? masterInfocardIds(*master, store, names, key) : linkedInfocardIds(store, name, key);
    if (!ids)
        return noRecord(err, name, key);
    out << infocardPaneText(infocards, *ids) << '\n';
    return ExitOk;
}
