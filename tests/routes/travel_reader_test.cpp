// The travel data as read from an install's files.
#include "routes/nickname_hash.h"
#include "routes/travel_reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

// A small install: keys and names in mixed case, a comment after values, an exponent, a position
// of two numbers, a nickname given twice, stray bytes after a locked gate's id, volumes of 0,
// 2.5 and none.
void writeInstall(const TempDir& dir)
{
    dir.write("EXE/freelancer.ini", "[Freelancer]\ndata path = ..\\data ; comment\nINITIAL_WORLD = InitialWorld.ini\n"
                                    "[Data]\nuniverse = universe\\universe.ini\nsolar = solar\\solararch.ini\n"
                                    "equipment = equipment\\select_equip.ini\n");
    // Void's file is not written anywhere in this install, and its single number is too few for a
    // grid position. The second section is headed in lower case and still has to count as a
    // system.
    dir.write("DATA/UNIVERSE/Universe.ini", "[System]\nnickname = Sol\nfile = systems\\sol\\sol.ini\npos = 3, 4.5\n"
                                            "[system]\nnickname = Void\nfile = systems\\void\\missing.ini\npos = 7\n");
    // Of these five sections two become objects: flat has only two numbers, SOL_GATE repeats
    // Sol_gate in another case, and a Zone is not an Object. Had the repeat won, the gate's x
    // would be 9 and not 1500.
    dir.write("DATA/UNIVERSE/SYSTEMS/Sol/Sol.ini",
              "[Object]\nnickname = Sol_gate\npos = 1.5e3, 0, -20 ; a comment\nArchetype = Jumpgate\nids_name = 261 ; x\n"
              "goto = Void, Void_gate, gate_tunnel\n"
              "[Object]\nnickname = flat\npos = 1, 2\n"
              "[Object]\nnickname = SOL_GATE\npos = 9, 9, 9\n"
              "[Zone]\nnickname = zone\npos = 0, 0, 0\n"
              "[Object]\n  Nickname = Sol_ring\n  pos = 0, 0, 0\n  next_ring = Sol_Ring2\n  dock_with = Base1\n");
    // The station's first sphere is no berth and its second is, so a reader that looked at the
    // first alone would call it not dockable.
    dir.write("DATA/SOLAR/SolarArch.ini", "[Solar]\nnickname = jumpgate\ntype = JUMP_GATE\n"
                                          "docking_sphere = jump, HpDock, 20\n"
                                          "[Solar]\nnickname = station\ntype = STATION\n"
                                          "docking_sphere = moor_large, HpDock, 20\ndocking_sphere = Berth, HpDock, 20\n"
                                          "[Solar]\nnickname = earth\ntype = Planet\n[Solar]\nnickname = buoy\ntype = BUOY\n");
    dir.write("DATA/InitialWorld.ini", std::string("[locked_gates]\nlocked_gate = 2926089285\t\xA0\xA0; St01_to_St02_hole\n"));
    // Only Cargo has a usable volume. The zero and the absent one lead to the same default in the
    // lookups.
    dir.write("DATA/EQUIPMENT/Select_Equip.ini", "[Commodity]\nnickname = Cargo\nvolume = 2.5\n"
                                                 "[Commodity]\nnickname = mission_cargo\nvolume = 0\n"
                                                 "[Commodity]\nnickname = plain\n");
}

} // namespace

TEST(TravelReader, ReadsWhatTheTravelNeeds)
{
    TempDir dir;
    writeInstall(dir);
    RecordingSink sink;
    const TravelData data = readTravelData(dir.str(), &sink);

    // This and the object count are ASSERTs because the lines after them index into the vectors.
    // Void is counted although its file is missing.
    ASSERT_EQ(data.systems.size(), 2u);
    const StarSystem& sol = data.systems[0];
    EXPECT_EQ(sol.nickname, "Sol");
    ASSERT_EQ(sol.objects.size(), 2u) << "two numbers are no position; the first of a nickname counts";
    const SpaceObject& gate = sol.objects[0];
    EXPECT_EQ(gate.nickname, "Sol_gate");
    EXPECT_DOUBLE_EQ(gate.x, 1500);
    EXPECT_DOUBLE_EQ(gate.z, -20);
    // Archetypes are lowered, which lets them serve as keys into `solars`, while nicknames and
    // goto targets keep the case of the file.
    EXPECT_EQ(gate.archetype, "jumpgate");
    EXPECT_EQ(gate.gotoSystem, "Void");
    EXPECT_EQ(gate.gotoObject, "Void_gate");
    EXPECT_EQ(gate.idsName, 261u);
    EXPECT_TRUE(sol.placed);
    EXPECT_DOUBLE_EQ(sol.gridX, 3);
    EXPECT_DOUBLE_EQ(sol.gridY, 4.5);
    EXPECT_FALSE(data.systems[1].placed) << "one number is no place on the grid";
    // The stored name is Sol_ring, so this lookup has to ignore case.
    const SpaceObject* ring = sol.find("sol_ring");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->nextRing, "sol_ring2");
    EXPECT_EQ(ring->dockWith, "base1");
    EXPECT_TRUE(data.systems[1].objects.empty()) << "a system whose file is missing has no objects";

    EXPECT_TRUE(data.solars.at("jumpgate").gate);
    EXPECT_FALSE(data.solars.at("jumpgate").dockable);
    EXPECT_TRUE(data.solars.at("station").dockable) << "any of its docking spheres may be a berth";
    EXPECT_EQ(data.solars.at("jumpgate").kind, SolarKind::JumpGate);
    EXPECT_EQ(data.solars.at("station").kind, SolarKind::Station);
    EXPECT_EQ(data.solars.at("earth").kind, SolarKind::Planet) << "types in any case";
    EXPECT_EQ(data.solars.at("buoy").kind, SolarKind::Other);
    EXPECT_TRUE(data.lockedIds.contains(nicknameId("St01_to_St02_hole")));

    EXPECT_FLOAT_EQ(data.volumeOf("cargo"), 2.5f);
    // A volume of 0 reads as 1, as do a missing volume and an unknown nickname, so a caller that
    // divides by a volume gets no zero from these.
    EXPECT_FLOAT_EQ(data.volumeOf("mission_cargo"), 1.0f);
    EXPECT_FLOAT_EQ(data.volumeOf("plain"), 1.0f);
    EXPECT_FLOAT_EQ(data.volumeOf("unknown"), 1.0f);
}

TEST(TravelReader, AnInstallWithoutFilesGivesNothing)
{
    TempDir dir;
    RecordingSink sink;
    // Even freelancer.ini is absent here, and the call must still return empty data and not throw.
    const TravelData data = readTravelData(dir.str(), &sink);
    EXPECT_TRUE(data.systems.empty());
    EXPECT_TRUE(data.solars.empty());
}
