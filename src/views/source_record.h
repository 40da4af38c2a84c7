#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct BaseRec;
struct EquipmentRec;
struct FactionRec;
struct GunRec;
struct LoadoutRec;
struct NpcShipRec;
struct ShipRec;
struct TradeRoute;

// The record an upper list's row shows, by its type: what a selection fills the lower list for,
// what the search reads and what a jump opens. Commodities, shields and thrusters are items;
// missile launchers and mine droppers are guns. A trade route stands for its commodity's card. A
// loadout has no card; an NPC ship shows its ship's.
using SourceRecord = std::variant<std::monostate, const BaseRec*, const FactionRec*, const EquipmentRec*,
                                  const GunRec*, const ShipRec*, const TradeRoute*, const LoadoutRec*,
                                  const NpcShipRec*>;

// A good of the store by its kind: a ship, a gun (missile launchers and mine droppers too) or an item.
SourceRecord sourceOfGood(const EquipmentRec& good);

// The record itself, for comparing with list rows; null for none.
const void* recordKey(const SourceRecord& source);
const char* nicknameOf(const SourceRecord& source);
// The cards a selection of the record shows (nothing for none).
std::optional<std::vector<uint32_t>> infocardIdsOf(const SourceRecord& source);
// The record's own cards: a base's two, not those of its system and factions.
std::vector<uint32_t> ownInfocardIdsOf(const SourceRecord& source);
