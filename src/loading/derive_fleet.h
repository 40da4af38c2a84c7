#pragma once

class CGameData;

// Counts the NPC ships that name each loadout; run once the loadouts and NPC ships are complete,
// after a load from the INI files and after a start from the cache alike.
void deriveFleet(CGameData& store);
