/*
 * Prints how many records of each kind a loaded store holds, one name and number per line with a
 * tab between them, so that the result can be read by eye or by a script.
 */
#include "cli/commands.h"

#include "model/game_data.h"

void printCounts(const CGameData& d, std::ostream& out)
{
    // The order of the calls below is the order of the output. A store with 12 motors gives the
    // word motors, a tab and 12.
    auto line = [&](const char* name, uint32_t count) { out << name << '\t' << count << '\n'; };
    line("shield_types", d.shieldTypes.count());
    line("weapon_types", d.weaponTypes.count());
    line("commodities", d.commodities.count());
    line("explosions", d.explosions.count());
    line("motors", d.motors.count());
    line("munitions", d.munitions.count());
    line("mines", d.mines.count());
    line("guns", d.guns.count());
    line("mine_droppers", d.mineDroppers.count());
    line("shields", d.shields.count());
    line("thrusters", d.thrusters.count());
    line("hardpoint_types", d.hpTypes.count());
    line("hardpoints", d.hardpoints.count());
    line("ships", d.ships.count());
    line("ship_hulls", d.shipHulls.count());
    line("powers", d.powers.count());
    line("engines", d.engines.count());
    line("ship_packages", d.shipPackages.count());
    line("factions", d.factions.count());
    line("systems", d.systems.count());
    line("bases", d.bases.count());
    // Beyond the cache file's collections, after them.
    line("loadouts", d.loadoutCount());
    line("npc_ships", d.npcShipCount());
}
