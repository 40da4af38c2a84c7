#pragma once
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class CFLListCtrl;
class CGameData;
class INameSource;

// The lists of the main view, in the order they are initialised.
enum class ListId {
    RelatedBases,
    BaseGoods,
    Bases,
    Commodities,
    Guns,
    GunModifiers,
    Missiles,
    Mines,
    Shields,
    Thrusters,
    Ships,
    Factions,
    FactionReps,
    RepHacks,
    ShipDetails,
    Routes,
    RouteLegs,
    Loadouts,
    LoadoutItems,
    NpcShips,
    Power,
    ShipPackage,
};
inline constexpr int kListCount = 22;

// Which of the store's maps names a master list's records by their nickname (zedrin-cli's KEY).
enum class ListKeys { None,
                      Bases,
                      Factions,
                      Goods,
                      Loadouts,
                      NpcShips };

// What a list is, for the window, zedrin-cli and the search alike.
struct ListDef {
    ListId id;
    const char* name;    // zedrin-cli's name for it
    const char* handler; // the context its selection handler reports under
    // A selection in it asks for infocards and, in an upper list, fills the lower list.
    bool followsSelection;
    ListKeys keys;
    // A lower list: the upper lists in which the record its row names may be opened.
    std::span<const ListId> opens;
    std::unique_ptr<CFLListCtrl> (*make)(CGameData& store, INameSource& names);
};
const ListDef& listDef(ListId id);

// The tabs of the main view, each an upper and a lower list.
enum Tab {
    TabBases,
    TabFactions,
    TabRepHacks,
    TabCommodities,
    TabGuns,
    TabGunModifiers,
    TabMissiles,
    TabMines,
    TabShields,
    TabThrusters,
    TabShips,
    TabShipDetails,
    TabTradeRoutes,
    TabLoadouts,
    TabNpcShips,
    TabPower,
    TabShipPackage,
};
inline constexpr int kTabCount = 17;
// The tabs of the lists the game's files hold; Trade Routes shows a table worked out from them.
constexpr bool isDataTab(int tab) { return tab != TabTradeRoutes; }

struct TabDef {
    const char* title;
    ListId upper;
    ListId lower;
    // Showing the tab refills its lower list from the upper list's selection (the list may have
    // been filled by another tab meanwhile).
    bool refillsOnShow;
};
inline constexpr std::array<TabDef, kTabCount> kTabs = {{
    {"Bases", ListId::Bases, ListId::BaseGoods, false},
    {"Factions", ListId::Factions, ListId::FactionReps, true},
    {"Rep Hacks", ListId::Factions, ListId::RepHacks, true},
    {"Commodities", ListId::Commodities, ListId::RelatedBases, true},
    {"Guns", ListId::Guns, ListId::RelatedBases, true},
    {"Gun Modifiers", ListId::Guns, ListId::GunModifiers, true},
    {"Missiles", ListId::Missiles, ListId::RelatedBases, true},
    {"Mines", ListId::Mines, ListId::RelatedBases, true},
    {"Shields", ListId::Shields, ListId::RelatedBases, true},
    {"Thrusters", ListId::Thrusters, ListId::RelatedBases, true},
    {"Ships", ListId::Ships, ListId::RelatedBases, true},
    {"Ship Details", ListId::Ships, ListId::ShipDetails, true},
    {"Trade Routes", ListId::Routes, ListId::RouteLegs, true},
    {"Loadouts", ListId::Loadouts, ListId::LoadoutItems, true},
    {"NPC Ships", ListId::NpcShips, ListId::LoadoutItems, true},
    {"Power Plants", ListId::Power, ListId::RelatedBases, true},
    {"Ship Package", ListId::Ships, ListId::ShipPackage, true},
}};

// True for the lists shown in the upper half of a tab: the master lists.
constexpr bool isUpperList(ListId id)
{
    for (const TabDef& tab : kTabs)
        if (tab.upper == id)
            return true;
    return false;
}

// True for the lists of the data's tabs, which zedrin-cli's list command and the search know.
constexpr bool isDataList(ListId id)
{
    for (int tab = 0; tab < kTabCount; ++tab)
        if (isDataTab(tab) && (kTabs[tab].upper == id || kTabs[tab].lower == id))
            return true;
    return false;
}

namespace detail {
constexpr std::array<ListId, 12> masterListIds()
{
    std::array<ListId, 12> ids{};
    std::size_t n = 0;
    for (int t = 0; t < kTabCount; ++t) {
        if (!isDataTab(t))
            continue;
        const TabDef& tab = kTabs[t];
        bool seen = false;
        for (std::size_t i = 0; i < n; ++i)
            seen = seen || ids[i] == tab.upper;
        if (!seen)
            ids[n++] = tab.upper;
    }
    return ids;
}
} // namespace detail
// The master lists in the order of their first tabs, which zedrin-cli and the search follow.
inline constexpr std::array<ListId, 12> kMasterListIds = detail::masterListIds();

// A new, empty list of the kind id names, over store.
std::unique_ptr<CFLListCtrl> makeList(ListId id, CGameData& store, INameSource& names);
// The name zedrin-cli gives a list ("guns", "base-goods", ...); nothing for another name and for
// the lists of the computed tabs, which have commands of their own.
const char* listName(ListId id);
std::optional<ListId> listNamed(std::string_view name);
// The first tab that shows the master list in its upper half; -1 for none.
int tabOf(ListId master);
// The tab that shows lower under upper; -1 for none.
int tabShowing(ListId upper, ListId lower);
// The lower list a master list fills while tab is current (its first tab's when tab does not
// show it); nothing for the other lists.
std::optional<ListId> lowerListFor(ListId master, int tab);
