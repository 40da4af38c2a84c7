// Each check on the fixture install changed to hold exactly its fault: the rows the check gives
// (severity, file, line) against those the case expects. A case's line is that of the first line
// of its file that holds a text, after the change.
#include "check_fixture.h"
#include "checks/install_check.h"
#include "support/changed_sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// One row the check must give. The place is written as a piece of text rather than a number, so
// the fixture can gain or lose lines without every case being renumbered. The text has to occur
// first on the wanted line, because lineHolding stops at the first match.
struct Expected {
    Severity severity;
    const char* file;
    const char* lineText;
};

// One change to the fixture and the whole report it must lead to. The text in from has to be
// present in the file, or the test stops there. The rows may lie in other files than the changed
// one and may stand in any order.
struct Case {
    const char* name;
    const char* file; // the file changed
    const char* from;
    const char* to;
    std::vector<Expected> rows;
};

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr const char* kMain = "EXE/freelancer.ini";
// These paths are compared as plain text with the file a row names, so their mixed case matters:
// the folder is SA02 but its file is sa02.ini.
constexpr const char* kUniverse = "DATA/UNIVERSE/Universe.ini";
constexpr const char* kSa01 = "DATA/UNIVERSE/SYSTEMS/SA01/Sa01.ini";
constexpr const char* kSa02 = "DATA/UNIVERSE/SYSTEMS/SA02/sa02.ini";
constexpr const char* kGoods = "DATA/EQUIPMENT/Goods.ini";
constexpr const char* kWeapons = "DATA/EQUIPMENT/Weapon_Equip.ini";
constexpr const char* kMarket = "DATA/EQUIPMENT/Market.ini";
constexpr const char* kLoadouts = "DATA/SOLAR/Loadouts.ini";

// A case must list the knock-on rows too, since the full report is compared. Unlisting
// misc_equip.ini also takes away the equipment that a good names, which gives a second error in
// Goods.ini. Sending the dock_with of Sa01 to Sa02_01_Base leaves Sa01_01_Base with nothing
// docking, so its [Base] is warned about as well. Plain "[Base]" finds the first base of the
// universe file, while "[Base] ; of Sa02" finds the one marked by that comment. The doubled
// nicknames differ in case, which shows that the check ignores case and lets each row find its own
// line.
const std::vector<Case> kCases = {
    // Nicknames defined twice: one row per definition.
    {"equipment twice", "DATA/EQUIPMENT/Misc_Equip.ini", "ids_name = 0\n", "ids_name = 0\n\n[Motor]\nnickname = GUN_A\n", {{E, kWeapons, "nickname = gun_a"}, {E, "DATA/EQUIPMENT/Misc_Equip.ini", "nickname = GUN_A"}}},
    {"good twice", kGoods, "addon = gun_a, HpWeapon01, 1\n", "addon = gun_a, HpWeapon01, 1\n\n[Good]\nnickname = Ship_A_Hull\n", {{E, kGoods, "nickname = ship_a_hull"}, {E, kGoods, "nickname = Ship_A_Hull"}}},
    {"object twice in a system", kSa01, "[Zone]", "[Object]\nnickname = SA01_RING_2\n\n[Zone]", {{E, kSa01, "nickname = Sa01_ring_2"}, {E, kSa01, "nickname = SA01_RING_2"}}},
    // Markets.
    {"market of no base", kMarket, "base = Sa01_01_Base", "base = Sa09_01_Base", {{E, kMarket, "base = Sa09_01_Base"}}},
    {"market good of no good", kMarket, "MarketGood = commodity_ore", "MarketGood = commodity_orx", {{E, kMarket, "commodity_orx"}}},
    {"market line short of values", kMarket, "gun_a, 0, -1, 10, 100, 0, 1, 1", "gun_a, 0, -1, 10", {{E, kMarket, "gun_a"}}},
    {"commodity price too large for a number", kGoods, "price = 24", "price = 1e39", {{W, kGoods, "price = 1e39"}}},
    {"commodity price below 0", kGoods, "price = 24", "price = -40", {{W, kGoods, "price = -40"}}},
    {"commodity sold for nothing at a base", kMarket, "commodity_ore, 0, -1, 10, 100, 0, 1", "commodity_ore, 0, -1, 10, 100, 0, 0", {{W, kMarket, "commodity_ore"}}},
    // Goods.
    {"good of no equipment", kGoods, "equipment = gun_a", "equipment = gun_b", {{E, kGoods, "equipment = gun_b"}}},
    {"package of no hull", kGoods, "hull = ship_a_hull", "hull = ship_a_package", {{E, kGoods, "hull = ship_a_package"}}},
    {"hull of no ship", kGoods, "ship = ship_a", "ship = ship_b", {{E, kGoods, "ship = ship_b"}}},
    {"addon of no equipment", kGoods, "addon = gun_a", "addon = gun_x", {{E, kGoods, "addon = gun_x"}}},
    // Equipment.
    {"gun of no munition", kWeapons, "projectile_archetype = gun_a_ammo", "projectile_archetype = motor_a", {{E, kWeapons, "projectile_archetype"}}},
    {"munition of no motor", kWeapons, "motor = motor_a", "motor = motor_b", {{E, kWeapons, "motor = motor_b"}}},
    {"munition of no explosion", kWeapons, "explosion_arch = explosion_a", "explosion_arch = explosion_b", {{E, kWeapons, "explosion_arch"}}},
    // Loadouts.
    {"loadout of no archetype", kLoadouts, "archetype = ship_a", "archetype = ship_x", {{W, kLoadouts, "ship_x"}}},
    {"loadout equips nothing", kLoadouts, "equip = gun_a", "equip = gun_z", {{E, kLoadouts, "gun_z"}}},
    {"loadout carries nothing", kLoadouts, "cargo = commodity_ore", "cargo = commodity_orz", {{E, kLoadouts, "commodity_orz"}}},
    // Universe.
    {"base of no system", kUniverse, "system = Sa02", "system = Sa09", {{E, kUniverse, "system = Sa09"}}},
    {"system file not on disk", kUniverse, "file = Systems\\SA02\\sa02.ini", "file = Systems\\SA03\\sa03.ini", {{E, kUniverse, "sa03.ini"}, {W, kUniverse, "[Base] ; of Sa02"}}},
    {"base file not on disk", kUniverse, "sa01_01_base.ini", "sa01_09_base.ini", {{E, kUniverse, "sa01_09_base.ini"}}},
    {"listed file not on disk", kMain, "equipment\\misc_equip.ini", "equipment\\misc_equip2.ini", {{E, kMain, "misc_equip2.ini"}, {E, kGoods, "equipment = commodity_ore"}}},
    {"resource library not on disk", kMain, "[Data]", "[Resources]\nDLL = names.dll\n\n[Data]", {{E, kMain, "DLL = names.dll"}}},
    // System files.
    {"object of no solar archetype", kSa01, "archetype = jumpgate", "archetype = jumpgates", {{E, kSa01, "archetype = jumpgates"}}},
    {"object of no loadout", kSa01, "loadout = station_loadout", "loadout = station_loadouts", {{W, kSa01, "loadout = station_loadouts"}}},
    {"object of no base", kSa01, "base = Sa01_01_Base", "base = Sa01_09_Base", {{E, kSa01, "base = Sa01_09_Base"}}},
    {"object docks with a base of another system", kSa01, "dock_with = Sa01_01_Base", "dock_with = Sa02_01_Base", {{W, kUniverse, "[Base]"}, {W, kSa01, "dock_with = Sa02_01_Base"}}},
    {"object of no faction", kSa01, "reputation = fc_a", "reputation = fc_x", {{E, kSa01, "reputation = fc_x"}}},
    {"next ring of no object", kSa01, "next_ring = Sa01_ring_3", "next_ring = Sa01_ring_4", {{E, kSa01, "Sa01_ring_4"}}},
    {"previous ring of no object", kSa01, "prev_ring = Sa01_ring_1", "prev_ring = Sa01_ring_0", {{E, kSa01, "Sa01_ring_0"}}},
    {"parent of no object", kSa01, "nickname = Sa01_ring_3\n", "nickname = Sa01_ring_3\nparent = Sa01_moon\n", {{E, kSa01, "parent = Sa01_moon"}}},
    {"jump to no system", kSa01, "goto = Sa02,", "goto = Sa05,", {{E, kSa01, "goto = Sa05"}, {W, kSa02, "goto = Sa01"}}},
    {"jump to no object", kSa01, "Sa02_to_Sa01, gate", "Sa02_to_Sa09, gate", {{E, kSa01, "Sa02_to_Sa09"}, {W, kSa02, "goto = Sa01"}}},
    {"jump with no way back", kSa02, "Sa01_to_Sa02, gate", "Sa01_01, gate", {{W, kSa01, "goto = Sa02"}, {W, kSa02, "goto = Sa01"}}},
    {"asteroid file not on disk", kSa01, "field.ini", "field2.ini", {{E, kSa01, "field2.ini"}}},
    {"asteroid field in no zone", kSa01, "zone = Zone_Sa01_field", "zone = Zone_Sa01_fields", {{E, kSa01, "Zone_Sa01_fields"}}},
    {"nebula in no zone", kSa01, "[Zone]", "[Nebula]\nzone = Zone_Sa01_cloud\n\n[Zone]", {{E, kSa01, "Zone_Sa01_cloud"}}},
    {"asteroid loot of no good", "DATA/SOLAR/ASTEROIDS/Field.ini", "asteroid_loot_commodity = commodity_ore", "asteroid_loot_commodity = commodity_gold", {{E, "DATA/SOLAR/ASTEROIDS/Field.ini", "commodity_gold"}}},
    // Factions and the missions' files.
    {"reputation with no faction", "DATA/InitialWorld.ini", "rep = 0.5, fc_b", "rep = 0.5, fc_c", {{E, "DATA/InitialWorld.ini", "fc_c"}}},
    {"mission base of no faction", "DATA/MISSIONS/mBases.ini", "local_faction = fc_a", "local_faction = fc_q", {{E, "DATA/MISSIONS/mBases.ini", "fc_q"}}},
    {"NPC of no loadout", "DATA/MISSIONS/NPCShips.ini", "loadout = ship_loadout", "loadout = ship_loadoutx", {{E, "DATA/MISSIONS/NPCShips.ini", "ship_loadoutx"}}},
    {"NPC of no ship", "DATA/MISSIONS/NPCShips.ini", "ship_archetype = ship_a", "ship_archetype = ship_q", {{E, "DATA/MISSIONS/NPCShips.ini", "ship_q"}}},
    {"faction properties of no faction", "DATA/MISSIONS/Faction_Prop.ini", "fc_a", "fc_z", {{E, "DATA/MISSIONS/Faction_Prop.ini", "fc_z"}}},
    // Names and bases nothing docks with.
    {"ship name that no library holds", "DATA/SHIPS/ShipArch.ini", "ids_name = 0", "ids_name = 65540", {{W, "DATA/SHIPS/ShipArch.ini", "ids_name"}}},
    {"base that nothing docks with", kSa02, "dock_with = Sa02_01_Base\n", "", {{W, kUniverse, "[Base] ; of Sa02"}}},
};

// Cuts each row down to text such as "error DATA/EQUIPMENT/Market.ini:3", the three facts a case
// states. Repeated places are kept, so a row reported twice does not pass for one.
std::vector<std::string> placesOf(const std::vector<CheckRow>& rows)
{
    std::vector<std::string> places;
    for (const CheckRow& row : rows)
        places.push_back(std::string(severityName(row.severity)) + " " + row.file + ":" + std::to_string(row.line));
    // Sorting both sides the same way takes the report's order out of the comparison. Line numbers
    // sort as text here, which does no harm because only equality counts.
    std::sort(places.begin(), places.end());
    return places;
}

// The cases below rest on this one: they compare whole reports, so a problem in the unchanged
// fixture would turn up in them as an unexpected row. Each row is added as a failure of its own,
// which shows them all in one run.
TEST(ReferenceChecks, TheFixtureHasNoProblem)
{
    TempDir dir;
    writeFixture(dir);
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    for (const CheckRow& row : rows)
        ADD_FAILURE() << rowText(row);
}

TEST(ReferenceChecks, EachFaultIsFoundAtItsFileAndLine)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly written fixture in its own folder, so no change carries
        // over into the next case.
        TempDir dir;
        writeFixture(dir);
        const std::filesystem::path changed = dir.path() / c.file;
        // Without this stop, a change whose text is no longer in the fixture would leave the
        // install sound, and the failure would look like a fault of the check. An ASSERT leaves
        // the whole test, so later cases do not run.
        ASSERT_TRUE(replaceInFile(changed, c.from, c.to));
        std::vector<CheckRow> expected;
        for (const Expected& row : c.rows) {
            // The line is looked up after the change, because some texts exist only then, such as
            // "nickname = GUN_A", and an insertion moves the lines below it. The file is the row's
            // own, not the case's: a change to Sa01.ini can call for a row in sa02.ini.
            const int line = lineHolding(readFile(dir.path() / row.file), row.lineText);
            ASSERT_NE(line, 0) << row.file << " holds no " << row.lineText;
            CheckRow want;
            // Only the fields that placesOf reads are filled in; section, key and problem play no
            // part in these cases.
            want.severity = row.severity;
            want.file = row.file;
            want.line = static_cast<uint32_t>(line);
            expected.push_back(want);
        }
        const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
        // The compared places leave out the section, key and words of a row, so the full rows are
        // printed when a case fails.
        std::string shown;
        for (const CheckRow& row : rows)
            shown += rowText(row) + "\n";
        // EXPECT rather than ASSERT, so one failing case does not hide the results of those after
        // it.
        EXPECT_EQ(placesOf(rows), placesOf(expected)) << shown;
    }
}

// A trade lane whose last ring leads back to its first: one error, at the first ring's link,
// naming the loop's length.
TEST(ReferenceChecks, ALoopOfRingsIsOneError)
{
    TempDir dir;
    writeFixture(dir);
    // The text replaced is the last line of ring 3, whose new next_ring closes the circle: 1 leads
    // to 2, 2 to 3, and 3 back to 1.
    ASSERT_TRUE(replaceInFile(dir.path() / kSa01, "prev_ring = Sa01_ring_2\n",
                              "prev_ring = Sa01_ring_2\nnext_ring = Sa01_ring_1\n"));
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    // The test must stop here on any other count, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    const CheckRow& loop = rows[0];
    EXPECT_EQ(loop.severity, Severity::Error);
    EXPECT_EQ(loop.file, kSa01);
    // The error belongs on ring 1's link to ring 2, not on the line just added to ring 3.
    EXPECT_EQ(loop.line, static_cast<uint32_t>(lineHolding(readFile(dir.path() / kSa01), "next_ring = Sa01_ring_2")));
    EXPECT_EQ(loop.section, "Object");
    EXPECT_EQ(loop.key, "next_ring");
    EXPECT_EQ(loop.nickname, "Sa01_ring_1");
    EXPECT_EQ(loop.problem, "next_ring leads round a loop of 3 rings back to 'Sa01_ring_1'");

    // Both directions round: still one row for the one loop.
    ASSERT_TRUE(replaceInFile(dir.path() / kSa01, "nickname = Sa01_ring_1\narchetype = lane_ring\n",
                              "nickname = Sa01_ring_1\narchetype = lane_ring\nprev_ring = Sa01_ring_3\n"));
    // This change comes on top of the first, so prev_ring now runs round as well, from 1 to 3 to 2
    // and back to 1.
    EXPECT_EQ(checkInstall(dir.str(), nullptr).size(), 1u);
}

// The words of a row name both sides of the reference.
TEST(ReferenceChecks, AProblemNamesBothSides)
{
    TempDir dir;
    writeFixture(dir);
    // The key is written in lower case on purpose: the row below still names it MarketGood, so the
    // report uses its own spelling of a key and not the file's.
    ASSERT_TRUE(replaceInFile(dir.path() / kMarket, "MarketGood = commodity_ore", "marketgood = commodity_x"));
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    ASSERT_EQ(rows.size(), 1u);
    // The parentheses hold the nickname and are empty here, as the row for this [BaseGood] has
    // none.
    EXPECT_EQ(rowText(rows[0]), "error DATA/EQUIPMENT/Market.ini:3 [BaseGood] MarketGood (): MarketGood names "
                                "'commodity_x', which no [Good] defines");
    // The same file, whichever separators the platform's paths carry.
    EXPECT_TRUE(std::filesystem::equivalent(rows[0].path, dir.path() / kMarket)) << rows[0].path;
}

} // namespace
