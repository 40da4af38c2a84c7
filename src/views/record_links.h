#pragma once
#include "views/view_lists.h"

#include <span>

// The master lists in the order zedrin-cli and the search name them.
inline constexpr ListId kMasterListIds[] = {ListId::Bases, ListId::Factions, ListId::Commodities,
                                            ListId::Guns, ListId::Missiles, ListId::Mines,
                                            ListId::Shields, ListId::Thrusters, ListId::Ships};

// The name zedrin-cli gives a list ("guns", "base-goods", ...).
const char* listName(ListId id);

// The first tab that shows the master list in its upper half.
int tabOf(ListId master);

// The record a row of a lower list names, which a jump opens in a master list: a base-goods row
// its good (a ship package the ship it delivers), a related-bases or rep-hacks row its base, a
// faction-reps row its faction. Null for the other lists and for a row without such a record.
const void* linkedRecord(ListId lower, const void* row);

// The master lists that may show a record linkedRecord gives for a row of lower.
std::span<const ListId> linkTargets(ListId lower);
