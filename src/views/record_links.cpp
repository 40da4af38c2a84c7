/*
 * Connects the lists of a view with each other. For a row of a lower list, linkedRecord gives the
 * record that a jump should open, and linkTargets gives the master lists in which to look for it.
 * The two switches must cover the same lower lists, or a record would have nowhere to open.
 */
#include "views/record_links.h"

#include "model/records.h"

const char* listName(ListId id)
{
    switch (id) {
    case ListId::RelatedBases: return "related-bases";
    case ListId::BaseGoods: return "base-goods";
    case ListId::Bases: return "bases";
    case ListId::Commodities: return "commodities";
    case ListId::Guns: return "guns";
    case ListId::GunModifiers: return "gun-modifiers";
    case ListId::Missiles: return "missiles";
    case ListId::Mines: return "mines";
    case ListId::Shields: return "shields";
    case ListId::Thrusters: return "thrusters";
    case ListId::Ships: return "ships";
    case ListId::Factions: return "factions";
    case ListId::FactionReps: return "faction-reps";
    case ListId::RepHacks: return "rep-hacks";
    case ListId::ShipDetails: return "ship-details";
    }
    return "";
}

int tabOf(ListId master)
{
    // The search runs upwards, so the lowest index wins when several tabs share an upper list. A
    // caller must check for -1 before using the result as an index.
    for (int tab = 0; tab < kTabCount; ++tab)
        if (kTabs[tab].upper == master)
            return tab;
    return -1;
}

const void* linkedRecord(ListId lower, const void* row)
{
    if (!row)
        return nullptr;
    // The casts are unchecked: lower must be the list that row was taken from.
    switch (lower) {
    case ListId::BaseGoods: {
        const EquipmentRec* good = static_cast<const MarketGoodRec*>(row)->good;
        // Returns an ordinary good as it is, and also a null one.
        if (!good || good->kind != KIND_SHIP_PACKAGE)
            return good;
        const auto* package = static_cast<const ShipPackageRec*>(good);
        // A package is followed through its hull to the ship; without a hull there is nothing to
        // open.
        return package->hull ? package->hull->ship : nullptr;
    }
    case ListId::RelatedBases: return static_cast<const MarketGoodRec*>(row)->base;
    case ListId::RepHacks: return static_cast<const RepHackRec*>(row)->base;
    case ListId::FactionReps: return static_cast<const FactionRepRec*>(row)->faction;
    default: return nullptr;
    }
}

std::span<const ListId> linkTargets(ListId lower)
{
    // The arrays are static because the returned spans only point at them and must stay valid
    // after the call.
    static constexpr ListId goods[] = {ListId::Commodities, ListId::Guns, ListId::Missiles, ListId::Mines,
                                       ListId::Shields, ListId::Thrusters, ListId::Ships};
    static constexpr ListId bases[] = {ListId::Bases};
    static constexpr ListId factions[] = {ListId::Factions};
    switch (lower) {
    case ListId::BaseGoods: return goods;
    case ListId::RelatedBases:
    case ListId::RepHacks: return bases;
    case ListId::FactionReps: return factions;
    default: return {};
    }
}
