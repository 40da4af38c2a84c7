/*
 * Zeroes every loadout's count before counting ships, so running it again never double-counts.
 */
#include "loading/derive_fleet.h"

#include "model/game_data.h"

void deriveFleet(CGameData& store)
{
    for (LoadoutRec& loadout : store.loadouts)
        loadout.npc_uses = 0;
    for (const NpcShipRec& ship : store.npcShips)
        if (ship.loadout)
            ++ship.loadout->npc_uses;
}
