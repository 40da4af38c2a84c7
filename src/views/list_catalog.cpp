/*
 * Holds the one table that ties each ListId to its name, settings and maker, and answers questions
 * about lists and tabs from it and from kTabs. The id is the index into the table, so listDef
 * needs no search, and two compile-time checks keep the order right. makeList, listName and
 * listNamed all work from the same rows, so a new list is added by adding its row at the place of
 * its id. The tab functions search kTabs from the start, and the first match wins.
 */
#include "views/list_catalog.h"

#include "views/base_list.h"
#include "views/commodity_list.h"
#include "views/faction_list.h"
#include "views/faction_rep_list.h"
#include "views/goods_list.h"
#include "views/gun_list.h"
#include "views/gun_type_list.h"
#include "views/loadout_item_list.h"
#include "views/loadout_list.h"
#include "views/mine_list.h"
#include "views/missile_list.h"
#include "views/npc_ship_list.h"
#include "views/power_list.h"
#include "views/rel_bases_list.h"
#include "views/rep_hack_list.h"
#include "views/route_leg_list.h"
#include "views/route_list.h"
#include "views/shield_list.h"
#include "views/ship_detail_list.h"
#include "views/ship_list.h"
#include "views/ship_package_list.h"
#include "views/thruster_list.h"

#include <string_view>
#include <type_traits>

namespace {

// Gives lists with different constructors one signature, so that the table can hold a plain
// function pointer for each. A list that takes no name source is built from the store alone; if
// constexpr keeps the branch that would not compile out of the instantiation.
template <class List> std::unique_ptr<CFLListCtrl> make(CGameData& store, INameSource& names)
{
    if constexpr (std::is_constructible_v<List, CGameData&, INameSource&>)
        return std::make_unique<List>(store, names);
    else
        return std::make_unique<List>(store);
}

// The link of a market entry is its good, or the ship when the good is a package, so the ships
// list belongs here beside the equipment lists.
constexpr ListId kGoodsLists[] = {ListId::Commodities, ListId::Guns, ListId::Missiles, ListId::Mines,
                                  ListId::Shields, ListId::Thrusters, ListId::Ships, ListId::Power};
// What a loadout or package line mounts: its item's list.
constexpr ListId kEquipmentLists[] = {ListId::Guns, ListId::Missiles, ListId::Mines, ListId::Shields,
                                      ListId::Thrusters, ListId::Power, ListId::Commodities};
constexpr ListId kBasesList[] = {ListId::Bases};
// A row of the faction reputation list links to the other faction, which is found in this list.
constexpr ListId kFactionsList[] = {ListId::Factions};

using K = ListKeys;
// In the order of ListId.
constexpr ListDef kLists[] = {
    {ListId::RelatedBases, "related-bases", "CZedrinView::OnItemchangedRelBases", true, K::None, kBasesList,
     make<CFLRelBasesLst>},
    {ListId::BaseGoods, "base-goods", "CZedrinView::OnItemchangedBasegoods", true, K::None, kGoodsLists,
     make<CFLGoodsLst>},
    {ListId::Bases, "bases", "CZedrinView::OnSelchangeComboBase", true, K::Bases, {}, make<CFLBaseLst>},
    {ListId::Commodities, "commodities", "CZedrinView::OnItemchangedCommodities", true, K::Goods, {}, make<CFLCommodityLst>},
    {ListId::Guns, "guns", "CZedrinView::OnItemchangedGuns", true, K::Goods, {}, make<CFLGunLst>},
    {ListId::GunModifiers, "gun-modifiers", "CZedrinView::OnItemchanged", false, K::None, {}, make<CFLGunTypeLst>},
    {ListId::Missiles, "missiles", "CZedrinView::OnItemchangedMissiles", true, K::Goods, {}, make<CFLMissileLst>},
    {ListId::Mines, "mines", "CZedrinView::OnItemchangedMines", true, K::Goods, {}, make<CFLMineLst>},
    {ListId::Shields, "shields", "CZedrinView::OnItemchangedShields", true, K::Goods, {}, make<CFLShieldLst>},
    {ListId::Thrusters, "thrusters", "CZedrinView::OnItemchangedThrusters", true, K::Goods, {}, make<CFLThrusterLst>},
    {ListId::Ships, "ships", "CZedrinView::OnItemchangedShips", true, K::Goods, {}, make<CFLShipLst>},
    {ListId::Factions, "factions", "CZedrinView::OnItemchangedFactions", true, K::Factions, {}, make<CFLFactionLst>},
    {ListId::FactionReps, "faction-reps", "CZedrinView::OnItemchangedReps", true, K::None, kFactionsList,
     make<CFLFactionRepLst>},
    {ListId::RepHacks, "rep-hacks", "CZedrinView::OnItemchangedHacks", true, K::None, kBasesList,
     make<CFLRepHackLst>},
    {ListId::ShipDetails, "ship-details", "CZedrinView::OnItemchanged", false, K::None, {}, make<CFLShipDetailLst>},
    {ListId::Routes, "routes", "CZedrinView::OnItemchangedRoutes", true, K::None, {}, make<CFLRouteLst>},
    {ListId::RouteLegs, "route-legs", "CZedrinView::OnItemchanged", false, K::None, {}, make<CFLRouteLegLst>},
    {ListId::Loadouts, "loadouts", "CZedrinView::OnItemchangedLoadouts", true, K::Loadouts, {}, make<CFLLoadoutLst>},
    {ListId::LoadoutItems, "loadout-items", "CZedrinView::OnItemchangedLoadoutItems", true, K::None, kEquipmentLists,
     make<CFLLoadoutItemLst>},
    {ListId::NpcShips, "npc-ships", "CZedrinView::OnItemchangedNpcShips", true, K::NpcShips, {}, make<CFLNpcShipLst>},
    {ListId::Power, "power", "CZedrinView::OnItemchangedPower", true, K::Goods, {}, make<CFLPowerLst>},
    {ListId::ShipPackage, "ship-package", "CZedrinView::OnItemchangedShipPackage", true, K::None, kEquipmentLists,
     make<CFLShipPackageLst>},
};
// The array takes its size from its rows, so a forgotten or surplus row shows up here.
static_assert(std::size(kLists) == kListCount);
// Compares each row's id with its index. The size check alone would miss two swapped rows, and
// listDef would then return the wrong list without any error.
constexpr bool inIdOrder()
{
    for (int i = 0; i < kListCount; ++i)
        if (static_cast<int>(kLists[i].id) != i)
            return false;
    return true;
}
static_assert(inIdOrder());

} // namespace

// The index is not checked, so id must be one of the ids below kListCount.
const ListDef& listDef(ListId id) { return kLists[static_cast<int>(id)]; }

std::unique_ptr<CFLListCtrl> makeList(ListId id, CGameData& store, INameSource& names)
{
    // The caller owns the new list. The store and the names are passed on by reference.
    return listDef(id).make(store, names);
}

const char* listName(ListId id) { return listDef(id).name; }

std::optional<ListId> listNamed(std::string_view name)
{
    // The name is compared by content and must match exactly, including case. A list that
    // isDataList turns down gives no value, just like an unknown name.
    for (const ListDef& def : kLists)
        if (name == def.name && isDataList(def.id))
            return def.id;
    return std::nullopt;
}

int tabOf(ListId master)
{
    // A list can be the upper one of several tabs; the lowest tab number is returned, and -1 if
    // there is none.
    for (int tab = 0; tab < kTabCount; ++tab)
        if (kTabs[tab].upper == master)
            return tab;
    return -1;
}

int tabShowing(ListId upper, ListId lower)
{
    // Both lists must match, so this can find a later tab than tabOf does for the same upper list.
    for (int tab = 0; tab < kTabCount; ++tab)
        if (kTabs[tab].upper == upper && kTabs[tab].lower == lower)
            return tab;
    return -1;
}

std::optional<ListId> lowerListFor(ListId master, int tab)
{
    // The given tab decides only if it exists and has master as its upper list. This lets a master
    // with several tabs show the lower list of the current one. The range is tested first, so -1
    // is accepted as no tab.
    if (tab >= 0 && tab < kTabCount && kTabs[tab].upper == master)
        return kTabs[tab].lower;
    // Otherwise the first tab of master decides. If tabs 2 and 5 both have master on top, tab 5
    // gives the lower list of 5, while tab 3 or -1 gives that of 2. A master without a tab gives
    // no value.
    const int first = tabOf(master);
    return first < 0 ? std::nullopt : std::optional(kTabs[first].lower);
}
