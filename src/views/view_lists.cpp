#include "views/view_lists.h"

#include "model/game_data.h"
#include "views/base_list.h"
#include "views/commodity_list.h"
#include "views/faction_list.h"
#include "views/faction_rep_list.h"
#include "views/goods_list.h"
#include "views/guarded.h"
#include "views/gun_list.h"
#include "views/gun_type_list.h"
#include "views/infocard_ids.h"
#include "views/mine_list.h"
#include "views/missile_list.h"
#include "views/rel_bases_list.h"
#include "views/rep_hack_list.h"
#include "views/shield_list.h"
#include "views/ship_detail_list.h"
#include "views/ship_list.h"
#include "views/thruster_list.h"

const std::array<TabDef, kTabCount> kTabs = {{
    {"Bases", ListId::Bases, ListId::BaseGoods},
    {"Factions", ListId::Factions, ListId::FactionReps},
    {"Rep Hacks", ListId::Factions, ListId::RepHacks},
    {"Commodities", ListId::Commodities, ListId::RelatedBases},
    {"Guns", ListId::Guns, ListId::RelatedBases},
    {"Gun Modifiers", ListId::Guns, ListId::GunModifiers},
    {"Missiles", ListId::Missiles, ListId::RelatedBases},
    {"Mines", ListId::Mines, ListId::RelatedBases},
    {"Shields", ListId::Shields, ListId::RelatedBases},
    {"Thrusters", ListId::Thrusters, ListId::RelatedBases},
    {"Ships", ListId::Ships, ListId::RelatedBases},
    {"Ship Details", ListId::Ships, ListId::ShipDetails},
}};

bool isUpperList(ListId id)
{
    switch (id) {
    case ListId::RelatedBases:
    case ListId::BaseGoods:
    case ListId::FactionReps:
    case ListId::RepHacks:
    case ListId::GunModifiers:
    case ListId::ShipDetails: return false;
    default: return true;
    }
}

std::unique_ptr<CFLListCtrl> makeList(ListId id, CGameData& store, INameSource& names)
{
    switch (id) {
    case ListId::RelatedBases: return std::make_unique<CFLRelBasesLst>(store, names);
    case ListId::BaseGoods: return std::make_unique<CFLGoodsLst>(store, names);
    case ListId::Bases: return std::make_unique<CFLBaseLst>(store, names);
    case ListId::Commodities: return std::make_unique<CFLCommodityLst>(store, names);
    case ListId::Guns: return std::make_unique<CFLGunLst>(store, names);
    case ListId::GunModifiers: return std::make_unique<CFLGunTypeLst>(store, names);
    case ListId::Missiles: return std::make_unique<CFLMissileLst>(store, names);
    case ListId::Mines: return std::make_unique<CFLMineLst>(store, names);
    case ListId::Shields: return std::make_unique<CFLShieldLst>(store, names);
    case ListId::Thrusters: return std::make_unique<CFLThrusterLst>(store, names);
    case ListId::Ships: return std::make_unique<CFLShipLst>(store, names);
    case ListId::Factions: return std::make_unique<CFLFactionLst>(store, names);
    case ListId::FactionReps: return std::make_unique<CFLFactionRepLst>(store, names);
    case ListId::RepHacks: return std::make_unique<CFLRepHackLst>(store, names);
    case ListId::ShipDetails: return std::make_unique<CFLShipDetailLst>(store);
    }
    return nullptr;
}

CViewLists::CViewLists(CGameData& store, INameSource& names)
{
    for (int i = 0; i < kListCount; ++i)
        lists_[i] = makeList(static_cast<ListId>(i), store, names);
}

CViewLists::~CViewLists() = default;

CFLShipDetailLst& CViewLists::shipDetails()
{
    return static_cast<CFLShipDetailLst&>(list(ListId::ShipDetails));
}

bool CViewLists::Init()
{
    bool ok = true;
    for (auto& list : lists_)
        ok = (list.get() == &shipDetails() || list->Init()) && ok;
    return ok;
}

bool CViewLists::Load()
{
    bool ok = shipDetails().Init();
    constexpr ListId masters[] = {ListId::Bases, ListId::Factions, ListId::Commodities,
                                  ListId::Guns, ListId::GunModifiers, ListId::Missiles,
                                  ListId::Mines, ListId::Shields, ListId::Thrusters,
                                  ListId::Ships};
    for (ListId id : masters)
        ok = list(id).Load() && ok;
    return ok;
}

void CViewLists::clear()
{
    for (auto& list : lists_)
        list->DeleteAllItems();
}

std::optional<ListId> CViewLists::lowerListFor(ListId master, int tab)
{
    switch (master) {
    case ListId::Bases: return ListId::BaseGoods;
    case ListId::Factions: return tab == TabFactions ? ListId::FactionReps : ListId::RepHacks;
    case ListId::Guns: return tab == TabGuns ? ListId::RelatedBases : ListId::GunModifiers;
    case ListId::Ships: return tab == TabShips ? ListId::RelatedBases : ListId::ShipDetails;
    case ListId::Commodities:
    case ListId::Missiles:
    case ListId::Mines:
    case ListId::Shields:
    case ListId::Thrusters: return ListId::RelatedBases;
    default: return std::nullopt;
    }
}

bool CViewLists::followsSelection(ListId id)
{
    return id != ListId::GunModifiers && id != ListId::ShipDetails;
}

const char* CViewLists::handlerName(ListId id)
{
    switch (id) {
    case ListId::Bases: return "CZedrinView::OnSelchangeComboBase";
    case ListId::Factions: return "CZedrinView::OnItemchangedFactions";
    case ListId::Commodities: return "CZedrinView::OnItemchangedCommodities";
    case ListId::Guns: return "CZedrinView::OnItemchangedGuns";
    case ListId::Missiles: return "CZedrinView::OnItemchangedMissiles";
    case ListId::Mines: return "CZedrinView::OnItemchangedMines";
    case ListId::Shields: return "CZedrinView::OnItemchangedShields";
    case ListId::Thrusters: return "CZedrinView::OnItemchangedThrusters";
    case ListId::Ships: return "CZedrinView::OnItemchangedShips";
    case ListId::BaseGoods: return "CZedrinView::OnItemchangedBasegoods";
    case ListId::RelatedBases: return "CZedrinView::OnItemchangedRelBases";
    case ListId::FactionReps: return "CZedrinView::OnItemchangedReps";
    case ListId::RepHacks: return "CZedrinView::OnItemchangedHacks";
    default: return "CZedrinView::OnItemchanged";
    }
}

std::optional<std::vector<uint32_t>> rowInfocardIds(ListId id, const void* row)
{
    if (!row)
        return std::nullopt;
    switch (id) {
    case ListId::Bases: return baseInfocardIds(*static_cast<const BaseRec*>(row));
    case ListId::Factions: return factionInfocardIds(*static_cast<const FactionRec*>(row));
    case ListId::Ships: return shipInfocardIds(*static_cast<const ShipRec*>(row));
    case ListId::Commodities:
    case ListId::Guns:
    case ListId::Missiles:
    case ListId::Mines:
    case ListId::Shields:
    case ListId::Thrusters: return itemInfocardIds(*static_cast<const EquipmentRec*>(row));
    case ListId::BaseGoods: {
        const EquipmentRec* good = static_cast<const MarketGoodRec*>(row)->good;
        return good ? std::optional(marketGoodInfocardIds(*good)) : std::nullopt;
    }
    case ListId::RelatedBases: {
        const BaseRec* base = static_cast<const MarketGoodRec*>(row)->base;
        return base ? std::optional(baseInfocardIds(*base)) : std::nullopt;
    }
    case ListId::FactionReps: {
        const FactionRec* faction = static_cast<const FactionRepRec*>(row)->faction;
        return faction ? std::optional(factionInfocardIds(*faction)) : std::nullopt;
    }
    case ListId::RepHacks: {
        const BaseRec* base = static_cast<const RepHackRec*>(row)->base;
        return base ? std::optional(baseInfocardIds(*base)) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<std::vector<uint32_t>> CViewLists::fillLower(ListId id, ListId lower, const void* row)
{
    CFLListCtrl& target = list(lower);
    switch (id) {
    case ListId::Bases: static_cast<CFLGoodsLst&>(target).LoadBase(static_cast<const BaseRec*>(row)); break;
    case ListId::Factions: {
        const auto* faction = static_cast<const FactionRec*>(row);
        if (lower == ListId::FactionReps)
            static_cast<CFLFactionRepLst&>(target).LoadFaction(faction);
        else
            static_cast<CFLRepHackLst&>(target).LoadFaction(faction);
        break;
    }
    case ListId::Guns:
        if (lower == ListId::GunModifiers) {
            const auto* gun = static_cast<const GunRec*>(row);
            const WeaponTypeRec* type = gun->projectile ? gun->projectile->weapon_type : nullptr;
            if (type)
                static_cast<CFLGunTypeLst&>(target).Load(type);
            else
                target.DeleteAllItems();
            break;
        }
        static_cast<CFLRelBasesLst&>(target).LoadBase(static_cast<const EquipmentRec*>(row));
        break;
    case ListId::Ships: {
        const auto* ship = static_cast<const ShipRec*>(row);
        if (lower == ListId::ShipDetails)
            shipDetails().LoadBase(ship);
        else // a ship is sold as its package
            static_cast<CFLRelBasesLst&>(target).LoadBase(ship->package);
        break;
    }
    default: static_cast<CFLRelBasesLst&>(target).LoadBase(static_cast<const EquipmentRec*>(row)); break;
    }
    return rowInfocardIds(id, row);
}

SelectionResult CViewLists::select(ListId id, int tab, const void* row, bool fill)
{
    SelectionResult result;
    guarded(handlerName(id), [&] {
        const std::optional<ListId> lower = fill ? lowerListFor(id, tab) : std::nullopt;
        if (!row) {
            if (lower) {
                list(*lower).DeleteAllItems();
                result.filled = lower;
            }
            return;
        }
        if (lower) {
            result.filled = lower;
            result.infocards = fillLower(id, *lower, row);
        } else {
            result.infocards = rowInfocardIds(id, row);
        }
    });
    return result;
}
