/*
 * Turns a selected record into the infocard ids to show, and ids into the pane's text. Missing
 * links are handled here, so callers need not test them.
 */
#include "views/infocard_ids.h"

#include "model/records.h"
#include "views/list_sources.h"

std::vector<uint32_t> baseInfocardIds(const BaseRec& base)
{
    const FactionRec* owner = base.reputation;
    const FactionRec* second = base.faction != owner ? base.faction : nullptr;
    // The list has five places whatever is missing. A base with ids_info 100, no system and one
    // faction in both roles, whose id is 7, gives 100, 101, 0, 7, 0.
    return {base.ids_info, base.ids_info + 1, base.system ? base.system->ids_info : 0,
            owner ? owner->ids_info : 0, second ? second->ids_info : 0};
}

std::vector<uint32_t> factionInfocardIds(const FactionRec& faction)
{
    return {faction.ids_info};
}

std::vector<uint32_t> itemInfocardIds(const EquipmentRec& item)
{
    return {item.ids_info};
}

std::vector<uint32_t> shipInfocardIds(const ShipRec& ship)
{
    return {ship.ids_info1, ship.ids_info};
}

std::vector<uint32_t> marketGoodInfocardIds(const EquipmentRec& good)
{
    if (good.kind != KIND_SHIP_PACKAGE)
        return itemInfocardIds(good);
    const auto& package = static_cast<const ShipPackageRec&>(good);
    if (package.hull && package.hull->ship)
        return shipInfocardIds(*package.hull->ship);
    // A package that leads to no ship gives an empty list, not a 0.
    return {};
}

std::string infocardPaneText(IInfocardSource& source, const std::vector<uint32_t>& ids, InfocardStyle style)
{
    if (auto html = source.loadInfocard(ids, style))
        return std::move(*html);
    return "\n\nInfocard not found :(";
}
