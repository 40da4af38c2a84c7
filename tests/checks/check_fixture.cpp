/*
 * Holds a small install as text and writes it to a temporary folder, where a test alters one thing
 * and expects only the rows that follow from it. freelancer.ini names the main data files, and
 * those name the systems, bases, equipment and loadouts in turn, so the checks have references of
 * many kinds to follow. lineHolding works out the line a row should give, so tests need not hold
 * fixed numbers, and rowText puts a row into one string.
 */
#include "check_fixture.h"

namespace {

// Names used in one file have to be defined in another: the two jump gates name each other, the
// three lane rings form a chain, and the goods name the gun, ship and commodity. A name without
// its definition would add rows to every test. The order counts as well, since tests take
// freelancer.ini as entry 0 and Sa01.ini as entry 5; add new files at the end. Goods.ini must end
// with its addon line, which a test uses to find the line after it. Paths inside the files differ
// in case from those on disk.
const std::vector<FixtureFile> kFiles = {
    {"EXE/freelancer.ini", R"([Freelancer]
data path = ..\data
initial_world = initialworld.ini

[Data]
groups = initialworld.ini
universe = universe\universe.ini
solar = solar\solararch.ini
ships = ships\shiparch.ini
equipment = equipment\weapon_equip.ini
equipment = equipment\misc_equip.ini
goods = equipment\goods.ini
markets = equipment\market.ini
loadouts = solar\loadouts.ini
)"},
    {"DATA/InitialWorld.ini", R"([Group]
nickname = fc_a
ids_name = 0
rep = 0.5, fc_b

[Group]
nickname = fc_b
rep = -0.5, fc_a
)"},
    {"DATA/UNIVERSE/Universe.ini", R"([system]
nickname = Sa01
file = systems\sa01\sa01.ini

[system]
nickname = Sa02
file = Systems\SA02\sa02.ini

[Base]
nickname = Sa01_01_Base
system = Sa01
file = universe\systems\sa01\bases\sa01_01_base.ini

[Base] ; of Sa02
nickname = Sa02_01_Base
system = Sa02
file = universe\systems\sa02\bases\sa02_01_base.ini
)"},
    {"DATA/UNIVERSE/SYSTEMS/SA01/BASES/Sa01_01_Base.ini", "[BaseInfo]\nnickname = Sa01_01_Base\n"},
    {"DATA/UNIVERSE/SYSTEMS/SA02/BASES/Sa02_01_Base.ini", "[BaseInfo]\nnickname = Sa02_01_Base\n"},
    {"DATA/UNIVERSE/SYSTEMS/SA01/Sa01.ini", R"([SystemInfo]
local_faction = fc_a

[Object]
nickname = Sa01_01
archetype = station
base = Sa01_01_Base
dock_with = Sa01_01_Base
reputation = fc_a
loadout = station_loadout

[Object]
nickname = Sa01_to_Sa02
archetype = jumpgate
goto = Sa02, Sa02_to_Sa01, gate_tunnel

[Object]
nickname = Sa01_ring_1
archetype = lane_ring
next_ring = Sa01_ring_2

[Object]
nickname = Sa01_ring_2
archetype = lane_ring
prev_ring = Sa01_ring_1
next_ring = Sa01_ring_3

[Object]
nickname = Sa01_ring_3
archetype = lane_ring
prev_ring = Sa01_ring_2

[Zone]
nickname = Zone_Sa01_field

[Asteroids]
file = solar\asteroids\field.ini
zone = Zone_Sa01_field
)"},
    {"DATA/UNIVERSE/SYSTEMS/SA02/sa02.ini", R"([Object]
nickname = Sa02_01
archetype = station
base = Sa02_01_Base
dock_with = Sa02_01_Base

[Object]
nickname = Sa02_to_Sa01
archetype = jumpgate
goto = Sa01, Sa01_to_Sa02, gate_tunnel
)"},
    {"DATA/SOLAR/SolarArch.ini", R"([Solar]
nickname = station

[Solar]
nickname = jumpgate

[Solar]
nickname = lane_ring
)"},
    {"DATA/SOLAR/Loadouts.ini", R"([Loadout]
nickname = station_loadout
archetype = station
equip = gun_a, HpWeapon01
cargo = commodity_ore, 10

[Loadout]
nickname = ship_loadout
archetype = ship_a
)"},
    {"DATA/SOLAR/ASTEROIDS/Field.ini", R"([LootableZone]
asteroid_loot_commodity = commodity_ore
dynamic_loot_commodity = commodity_ore
)"},
    {"DATA/SHIPS/ShipArch.ini", "[Ship]\nnickname = ship_a\nids_name = 0\n"},
    {"DATA/EQUIPMENT/Weapon_Equip.ini", R"([Gun]
nickname = gun_a
projectile_archetype = gun_a_ammo

[Munition]
nickname = gun_a_ammo
motor = motor_a
explosion_arch = explosion_a

[Motor]
nickname = motor_a

[Explosion]
nickname = explosion_a
)"},
    {"DATA/EQUIPMENT/Misc_Equip.ini", "[Commodity]\nnickname = commodity_ore\nids_name = 0\n"},
    {"DATA/EQUIPMENT/Goods.ini", R"([Good]
nickname = commodity_ore
equipment = commodity_ore
category = commodity
price = 24

[Good]
nickname = gun_a
equipment = gun_a
category = equipment

[Good]
nickname = ship_a_hull
category = shiphull
ship = ship_a

[Good]
nickname = ship_a_package
category = ship
hull = ship_a_hull
addon = gun_a, HpWeapon01, 1
)"},
    {"DATA/EQUIPMENT/Market.ini", R"([BaseGood]
base = Sa01_01_Base
MarketGood = commodity_ore, 0, -1, 10, 100, 0, 1
MarketGood = gun_a, 0, -1, 10, 100, 0, 1, 1
)"},
    {"DATA/MISSIONS/mBases.ini", "[MBase]\nnickname = Sa01_01_Base\nlocal_faction = fc_a\n"},
    {"DATA/MISSIONS/NPCShips.ini", "[NPCShipArch]\nnickname = npc_a\nloadout = ship_loadout\nship_archetype = ship_a\n"},
    {"DATA/MISSIONS/Faction_Prop.ini", "[FactionProps]\naffiliation = fc_a\n"},
};

} // namespace

const std::vector<FixtureFile>& fixtureFiles() { return kFiles; }

// Writes the whole set, so a test makes its own changes after this call.
void writeFixture(const TempDir& dir)
{
    for (const FixtureFile& file : kFiles)
        dir.write(file.path, file.text);
}

// Gives the number, counted from 1, of the first line that contains part, or 0 when none does. A
// part that occurs earlier in the text than intended gives the wrong line, so it should be
// specific.
int lineHolding(const std::string& text, const std::string& part)
{
    int line = 1;
    for (std::size_t at = 0; at <= text.size(); ++line) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (text.substr(at, end - at).find(part) != std::string::npos)
            return line;
        at = end + 1;
    }
    return 0;
}

// Leaves out the row's path, which depends on the temporary folder, so the text is the same on
// each run.
std::string rowText(const CheckRow& row)
{
    return std::string(severityName(row.severity)) + " " + row.file + ":" + std::to_string(row.line) + " [" +
           row.section + "] " + row.key + " (" + row.nickname + "): " + row.problem;
}
