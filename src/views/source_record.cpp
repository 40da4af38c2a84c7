/*
 * Answers questions about a selected record, such as its key, nickname and infocard ids, without
 * the caller knowing its type. sourceOfGood wraps a good in the pointer type that fits its kind,
 * and the other functions visit the variant with one lambda per type. An empty source is accepted
 * by each of them and has its own answer.
 */
#include "views/source_record.h"

#include "model/records.h"
#include "views/infocard_ids.h"
#include "views/trade_routes.h"

#include "model/game_data.h"

namespace {

// Joins several lambdas into one overload set for std::visit. Where a generic lambda and one for a
// named type both match, the named one wins, so the generic one serves as the fallback.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

// The static_cast checks nothing at run time, so kind must agree with the type the record was
// really created as. Other kinds stay plain equipment.
SourceRecord sourceOfGood(const EquipmentRec& good)
{
    switch (good.kind) {
    case KIND_SHIP: return static_cast<const ShipRec*>(&good);
    case KIND_GUN:
    case KIND_MINE_DROPPER: return static_cast<const GunRec*>(&good);
    default: return &good;
    }
}

const void* recordKey(const SourceRecord& source)
{
    return std::visit(Overloaded{[](std::monostate) -> const void* { return nullptr; },
                                 [](const auto* record) -> const void* { return record; }},
                      source);
}

const char* nicknameOf(const SourceRecord& source)
{
    // A route has no nickname of its own here and answers with its good's, so route->buy and its
    // good must be set.
    return std::visit(Overloaded{[](std::monostate) -> const char* { return nullptr; },
                                 [](const TradeRoute* route) -> const char* { return route->buy->good->nickname; },
                                 [](const auto* record) -> const char* { return record->nickname; }},
                      source);
}

std::optional<std::vector<uint32_t>> infocardIdsOf(const SourceRecord& source)
{
    // Guns have no lambda of their own: a GunRec pointer converts to its EquipmentRec base and
    // takes the item branch. Adding a type to the variant calls for a lambda here unless it
    // converts in the same way.
    return std::visit(
        Overloaded{[](std::monostate) -> std::optional<std::vector<uint32_t>> { return std::nullopt; },
                   [](const BaseRec* base) -> std::optional<std::vector<uint32_t>> { return baseInfocardIds(*base); },
                   [](const FactionRec* faction) -> std::optional<std::vector<uint32_t>> {
                       return factionInfocardIds(*faction);
                   },
                   [](const ShipRec* ship) -> std::optional<std::vector<uint32_t>> { return shipInfocardIds(*ship); },
                   [](const EquipmentRec* item) -> std::optional<std::vector<uint32_t>> {
                       return itemInfocardIds(*item);
                   },
                   [](const TradeRoute* route) -> std::optional<std::vector<uint32_t>> {
                       return itemInfocardIds(*route->buy->good);
                   },
                   // Id 0 stands for none: the pane says there is no card.
                   [](const LoadoutRec*) -> std::optional<std::vector<uint32_t>> { return std::vector<uint32_t>{0}; },
                   [](const NpcShipRec* npc) -> std::optional<std::vector<uint32_t>> {
                       // An NPC ship whose ship is missing gets the id 0 as a loadout does, not
                       // the nullopt that means no selection.
                       return npc->ship ? shipInfocardIds(*npc->ship) : std::vector<uint32_t>{0};
                   }},
        source);
}

// A base owns two consecutive ids, so an ids_info of 100 gives 100 and 101. A ship lists ids_info1
// ahead of ids_info. An NPC ship returns nothing, since the cards infocardIdsOf gives for it
// belong to its ship.
std::vector<uint32_t> ownInfocardIdsOf(const SourceRecord& source)
{
    return std::visit(Overloaded{[](std::monostate) { return std::vector<uint32_t>(); },
                                 [](const BaseRec* base) { return std::vector<uint32_t>{base->ids_info, base->ids_info + 1}; },
                                 [](const FactionRec* faction) { return std::vector<uint32_t>{faction->ids_info}; },
                                 [](const ShipRec* ship) { return std::vector<uint32_t>{ship->ids_info1, ship->ids_info}; },
                                 [](const EquipmentRec* item) { return std::vector<uint32_t>{item->ids_info}; },
                                 [](const TradeRoute* route) { return std::vector<uint32_t>{route->buy->good->ids_info}; },
                                 [](const LoadoutRec*) { return std::vector<uint32_t>(); },
                                 [](const NpcShipRec*) { return std::vector<uint32_t>(); }},
                      source);
}
