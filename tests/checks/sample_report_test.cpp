// The sample install's own report: the faults it holds on purpose, each read against its file.
#include "check_fixture.h"
#include "checks/install_check.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleReport, NamesTheSamplesOwnFaults)
{
    std::vector<std::string> rows;
    for (const CheckRow& row : checkInstall(sampleInstall(), nullptr))
        rows.push_back(rowText(row));
    const std::vector<std::string> expected = {
        // No bases folder in the sample: its universe names base files that are not there.
        "error DATA/UNIVERSE/Universe.ini:26 [Base] file (MX01_01_Base): file names "
        "'Universe\\Systems\\MX01\\Bases\\mx01_01_base.ini', which is not on disk",
        "error DATA/UNIVERSE/Universe.ini:32 [Base] file (mx01_02_base): file names "
        "'Universe\\Systems\\MX01\\Bases\\mx01_02_base.ini', which is not on disk",
        // Its station has base = but no dock_with: the game offers no docking.
        "warning DATA/UNIVERSE/Universe.ini:34 [Base]  (mx02_01_base): No object of any system docks with base "
        "'mx02_01_base'",
        // "armour plates are not read as equipment here": no equipment file defines it.
        "error DATA/EQUIPMENT/Goods.ini:187 [Good] equipment (mx_armor_01): equipment names 'mx_armor_01', "
        "which no section of the equipment files defines",
        // "no such base"
        "error DATA/EQUIPMENT/Market_Commodities.ini:28 [BaseGood] base (): base names 'mx09_01_base', which no "
        "[Base] of the universe defines",
        // Loadouts and NPC ships that name what no file defines.
        "error DATA/SHIPS/loadouts.ini:31 [Loadout] equip (mx_heron_loadout_miner): equip names "
        "'mx_mining_laser_prototype', which no equipment section or [Good] defines",
        "error DATA/SOLAR/loadouts_solar.ini:12 [Loadout] equip (mx_beacon_lights): equip names 'mx_beacon_light', "
        "which no equipment section or [Good] defines",
        "error DATA/MISSIONS/npcships.ini:37 [NPCShipArch] loadout (mx_ghost_d1): loadout names 'mx_ghost_loadout', "
        "which no [Loadout] defines",
        "error DATA/MISSIONS/npcships.ini:39 [NPCShipArch] ship_archetype (mx_ghost_d1): ship_archetype names "
        "'mx_ghost', which no [Ship] defines",
        // "its system was cut from the universe"
        "error DATA/UNIVERSE/SYSTEMS/MX01/mx01.ini:99 [Object] goto (MX01_to_MX09_hole): goto names system 'mx09', "
        "which no [system] of the universe defines",
    };
    EXPECT_EQ(rows, expected);
}

} // namespace
