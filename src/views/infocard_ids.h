#pragma once
#include "loading/infocard_markup.h"

#include <cstdint>
#include <string>
#include <vector>

class IInfocardSource;
struct BaseRec;
struct EquipmentRec;
struct FactionRec;
struct ShipRec;

// The infocard ids a selection asks for, in the order they are shown; 0 stands for none.

// The base's two cards, its system's, its owner's and its second faction's (0 when that is the owner).
std::vector<uint32_t> baseInfocardIds(const BaseRec& base);
std::vector<uint32_t> factionInfocardIds(const FactionRec& faction);
// A commodity, gun, missile launcher, mine dropper, shield or thruster.
std::vector<uint32_t> itemInfocardIds(const EquipmentRec& item);
// The second info id, then the first.
std::vector<uint32_t> shipInfocardIds(const ShipRec& ship);
// A good of a base's market: a ship package shows the cards of the ship it delivers.
std::vector<uint32_t> marketGoodInfocardIds(const EquipmentRec& good);

// What the infocard pane shows for the ids: the source's HTML, else "\n\nInfocard not found :(".
std::string infocardPaneText(IInfocardSource& source, const std::vector<uint32_t>& ids,
                             InfocardStyle style = InfocardStyle::Specified);
