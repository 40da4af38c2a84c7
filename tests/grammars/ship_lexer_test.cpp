/*
 * Runs CShipLexer over [Ship] text and checks the ship records, the values derived from them and
 * the shared hardpoint catalogues in the store. Ships are found again through the goods map by
 * their lowercased nickname. Hardpoint and class names have one record each for the whole store,
 * while every ship keeps its own list of hardpoints pointing at them. Tests that loop over cases
 * clear the store before each one, so that counts and lookups see that case alone.
 */
#include "grammars/ship_lexer.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ShipLexerTest : public ::testing::Test {
protected:
    void load(const std::string& text)
    {
        CShipLexer lexer(store);
        runLexer(lexer, text);
    }
    // The goods map is typed for equipment of any kind, so kind is checked before the cast. An
    // unknown nickname and an item that is no ship both give null.
    const ShipRec* ship(const char* nickname) const
    {
        const EquipmentRec* found = store.goods.get(nickname);
        return found && found->kind == KIND_SHIP ? static_cast<const ShipRec*>(found) : nullptr;
    }
    CGameData store;
};

// Each hardpoint of a ship with the class names mountable on it, in order of first mention.
using Mounts = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Turns the linked records into plain names, so that a ship's whole layout can be compared in one
// step, order included.
Mounts mountsOf(const ShipRec* ship)
{
    Mounts mounts;
    for (const ShipHardpointRec& hp : ship->hardpoints) {
        std::vector<std::string> classes;
        for (const HpTypeRec* type : hp.mountable)
            classes.emplace_back(type->name);
        mounts.emplace_back(hp.hardpoint->name, classes);
    }
    return mounts;
}

TEST_F(ShipLexerTest, ReadsKeysInAnyCaseAndLowercasesValues)
{
    // The first nickname stands before any section and must create nothing. The [CollisionGroup]
    // keys share names with ship keys and must not replace the ship's 1500 and 20.
    load("nickname = outside\n"
         "[SHIP]\n"
         "IDS_NAME = 65537\n"
         "Ids_Info = 131073 ; comment\n"
         "ids_info1 = 131074\n"
         "  SHIP_CLASS = 4\n"
         "NickName = MX_Test\n"
         "TYPE = FIGHTER\n"
         "hit_pts = 1500.9\n"
         "hold_size = 20\n"
         "nanobot_limit = 5 ; note\n"
         "shield_battery_limit = 6\n"
         "nudge_force = 2.5e4\n"
         "strafe_force = -100.5\n"
         "[CollisionGroup]\n"
         "hit_pts = 300\n"
         "hold_size = 1\n"
         "[Ship]\n"
         "nickname = mx_other\n"
         "type = Fighter\n");

    ASSERT_EQ(store.ships.count(), 2u);
    const ShipRec* test = ship("mx_test");
    ASSERT_NE(test, nullptr);
    // Records keep the order of the text, counted from 1.
    EXPECT_EQ(test, store.ships.atPosition(1));
    EXPECT_STREQ(test->nickname, "mx_test");
    EXPECT_EQ(test->ids_name, 65537u);
    EXPECT_EQ(test->ids_info, 131073u);
    EXPECT_EQ(test->ids_info1, 131074u);
    EXPECT_EQ(test->ship_class, 4);
    EXPECT_STREQ(test->type, "fighter");
    EXPECT_EQ(test->hit_pts, 1500); // an integer key written as a decimal keeps its digits
    EXPECT_EQ(test->hold_size, 20);
    EXPECT_EQ(test->nanobot_limit, 5);
    EXPECT_EQ(test->shield_battery_limit, 6);
    EXPECT_FLOAT_EQ(test->nudge_force, 25000.0f);
    EXPECT_FLOAT_EQ(test->strafe_force, -100.5f);
    // Both ships point at one shared copy of the type word.
    EXPECT_EQ(ship("mx_other")->type, test->type);
    EXPECT_EQ(store.goods.lookup("outside"), nullptr);
}

TEST_F(ShipLexerTest, DerivesTurningFromTheFirstComponentOfEachSteeringKey)
{
    // For ship a the speed is torque over drag, 22400 / 20800 = 1.0769. The time constant is
    // inertia over drag, 2800 / 20800 = 0.1346 s, and times ln 10 it gives 0.30996 s to reach 90
    // percent. The angle is speed times (0.5 - 0.1346 * (1 - e^(-0.5 / 0.1346))), which is 0.397.
    load("[Ship]\n"
         "nickname = a\n"
         "steering_torque = 2.24e4, 9, 9\n"
         "angular_drag = 20800, 1, 1 ; comment\n"
         "rotation_inertia = 2800.0, 1, 1\n"
         "[Ship]\n"
         "nickname = b\n"
         "rotation_inertia = 2e6, 2e6, 2e6\n"
         "steering_torque = 20e6, 20e6, 20e6\n"
         "angular_drag = 1, 1, 1\n"
         "angular_drag = 16E+6, 16e6, 16e6\n");

    const ShipRec* a = ship("a");
    EXPECT_FLOAT_EQ(a->max_angular_speed, 1.0769231f);
    EXPECT_FLOAT_EQ(a->time_to_90pct, 0.30996338f);
    EXPECT_FLOAT_EQ(a->angle_in_half_second, 0.39702447f);
    // Recomputed at every steering key: the last complete set wins.
    const ShipRec* b = ship("b");
    // The first drag of 1 would give a speed of 20 million. The later 16E+6 replaces it: 20e6 /
    // 16e6 = 1.25.
    EXPECT_FLOAT_EQ(b->max_angular_speed, 1.25f);
    EXPECT_FLOAT_EQ(b->time_to_90pct, 0.28782314f);
    EXPECT_FLOAT_EQ(b->angle_in_half_second, 0.47161182f);
}

TEST_F(ShipLexerTest, TurningStaysZeroUnlessAllThreeSteeringValuesAreKnown)
{
    // The first ship sets all three, so a ship that inherited them would show it.
    const std::string full = "[Ship]\nnickname = full\nsteering_torque = 1\nangular_drag = 1\nrotation_inertia = 1\n";
    // Each of the three keys is left out once. Then the inertia is zero, and last it is a word
    // that is no number; neither counts as a known value.
    const std::vector<std::string> cases = {
        "steering_torque = 22400\nangular_drag = 20800\n",
        "steering_torque = 22400\nrotation_inertia = 2800\n",
        "angular_drag = 20800\nrotation_inertia = 2800\n",
        "steering_torque = 22400\nangular_drag = 20800\nrotation_inertia = 0\n",
        "steering_torque = 22400\nangular_drag = 20800\n  rotation_inertia = none\n",
    };
    for (const std::string& keys : cases) {
        SCOPED_TRACE(keys);
        store.clear();
        // Both ships go through the same lexer in one text, otherwise steering values could not
        // carry over from the first to the second.
        load(full + "[Ship]\nnickname = partial\n" + keys);
        const ShipRec* partial = ship("partial");
        ASSERT_NE(partial, nullptr);
        EXPECT_EQ(partial->max_angular_speed, 0.0f);
        EXPECT_EQ(partial->time_to_90pct, 0.0f);
        EXPECT_EQ(partial->angle_in_half_second, 0.0f);
        // Shows that the derivation did run, so the zeros above come from the missing value.
        EXPECT_NE(ship("full")->max_angular_speed, 0.0f);
    }
}

TEST_F(ShipLexerTest, HardpointCataloguesAreSharedAcrossShips)
{
    // Two of ship a's lines leave no trace: one has a blank before its first comma, the other
    // names no hardpoint. A trailing comma, a missing blank and a tab after the comma do no harm.
    load("[Ship]\n"
         "nickname = a\n"
         "hp_type = hp_gun_special_1, HpWeapon01, HpWeapon02, \n"
         "hp_type = HP_Gun_Special_2,hpweapon01\n"
         "hp_type = hp_torpedo_special_1 , HpTorpedo01\n"
         "hp_type = hp_mine_dropper\n"
         "[Ship]\n"
         "nickname = b\n"
         "hp_type = hp_gun_special_1,\tHPWEAPON01 ; comment\n"
         "[Ship]\n"
         "nickname = c\n");

    // hpweapon01 is named by two lines and stays one hardpoint with two classes, in the order of
    // the lines.
    EXPECT_EQ(mountsOf(ship("a")), (Mounts{{"hpweapon01", {"hp_gun_special_1", "hp_gun_special_2"}},
                                           {"hpweapon02", {"hp_gun_special_1"}}}));
    EXPECT_EQ(mountsOf(ship("b")), (Mounts{{"hpweapon01", {"hp_gun_special_1"}}}));
    EXPECT_TRUE(ship("c")->hardpoints.empty());

    // One record per class name and per hardpoint name, numbered in order of creation.
    ASSERT_EQ(store.hpTypes.count(), 2u);
    ASSERT_EQ(store.hardpoints.count(), 2u);
    // The key equals the position, and both start at 1.
    for (uint32_t key = 1; key <= 2; ++key) {
        EXPECT_EQ(store.hpTypes.atPosition(key)->key, key);
        EXPECT_EQ(store.hardpoints.atPosition(key)->key, key);
    }
    const HardpointRec* weapon01 = store.hardpointMap.get("hpweapon01");
    const HpTypeRec* gun1 = store.hpTypeMap.get("hp_gun_special_1");
    const ShipHardpointRec& onA = *ship("a")->hardpoints.first();
    const ShipHardpointRec& onB = *ship("b")->hardpoints.first();
    // The ship's own hardpoint records differ, since each carries its own mountable list, but they
    // lead to the same shared hardpoint and class.
    EXPECT_NE(&onA, &onB);
    EXPECT_EQ(onA.hardpoint, weapon01);
    EXPECT_EQ(onB.hardpoint, weapon01);
    EXPECT_EQ(*onA.mountable.first(), gun1);
    EXPECT_EQ(*onB.mountable.first(), gun1);
}

TEST_F(ShipLexerTest, ClassNumberAndCategoryComeFromTheClassName)
{
    struct Case {
        const char* line;
        const char* name;
        uint32_t classNumber;
        uint32_t category;
    };
    // The class number is the one ending the class name. Failing that it comes from the hardpoint,
    // so hp_thruster on HpThruster02 gets 2, and with no number in either, as for HpCloak, it is
    // 0. Names that fit several categories show which part wins: turret_gun gives 1 like a gun,
    // torpedo_mine_2 gives 5 like a torpedo. A name that fits none gives 0.
    const Case cases[] = {
        {"hp_gun_special_3, HpWeapon01", "hp_gun_special_3", 3, 1},
        {"HP_Gun_Special_4, HpWeapon01", "hp_gun_special_4", 4, 1},
        {"hp_turret_special_2, HpTurret01", "hp_turret_special_2", 2, 2},
        {"hp_turret_gun_special_2, HpTurret01", "hp_turret_gun_special_2", 2, 1},
        {"hp_torpedo_special_1, HpTorpedo01", "hp_torpedo_special_1", 1, 4},
        {"hp_torpedo_special_2, HpTorpedo01", "hp_torpedo_special_2", 2, 5},
        {"hp_torpedo_mine_2, HpTorpedo01", "hp_torpedo_mine_2", 2, 5},
        {"hp_mine_dropper, HpMine01", "hp_mine_dropper", 1, 7},
        {"hp_thruster, HpThruster02", "hp_thruster", 2, 8},
        {"hp_countermeasure_dropper, HpCM01", "hp_countermeasure_dropper", 1, 6},
        {"hp_freighter_shield_special_3, HpShield01", "hp_freighter_shield_special_3", 3, 9},
        {"hp_fighter_shield_special_1, HpShield01", "hp_fighter_shield_special_1", 1, 10},
        {"hp_elite_shield_special_2, HpShield01", "hp_elite_shield_special_2", 2, 11},
        {"hp_shield_generic, HpShield03", "hp_shield_generic", 3, 0},
        {"hp_cloak, HpCloak", "hp_cloak", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Class records outlive a lexer, so without this the count of 1 below would fail from the
        // second case on.
        store.clear();
        load(std::string("[Ship]\nnickname = a\nhp_type = ") + c.line + "\n");
        ASSERT_EQ(store.hpTypes.count(), 1u);
        const HpTypeRec* type = store.hpTypes.first();
        EXPECT_STREQ(type->name, c.name);
        EXPECT_EQ(type->class_number, c.classNumber);
        EXPECT_EQ(type->category, c.category);
    }
}

} // namespace
