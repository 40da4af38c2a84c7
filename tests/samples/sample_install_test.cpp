/*
 * Loads the sample install and checks the records it fills, twice through CTools into a CGameData
 * and once through the command line. One test turns the whole store into text and compares the
 * text of two loads in a row, another follows the references between records, and the last reads
 * the counts that the `load` command prints. The fixture ties store, sink and loader together for
 * the first two.
 */
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// Streaming a null `const char*` is undefined behaviour, so absent text becomes a dash.
const char* nameOf(const char* text) { return text ? text : "-"; }
// A missing record and a record without a nickname both give a dash.
const char* nameOf(const EquipmentRec* record) { return record ? nameOf(record->nickname) : "-"; }

// Writes the fields shared by all equipment, closed by a bar. It returns nothing, so callers put
// their own label into the stream in the argument and go on after a comma operator.
void head(std::ostream& out, const EquipmentRec& r)
{
    out << r.kind << ' ' << r.ids_name << ' ' << r.ids_info << ' ' << nameOf(r.nickname) << ' '
        << r.hit_pts << ' ' << r.price << ' ' << r.jump_dist << ' ' << r.lootable << " |";
}

// Also used for mine droppers, which add the name of their mine after these fields.
void gun(std::ostream& out, const GunRec& g)
{
    head(out, g);
    out << ' ' << g.gun_class << ' ' << g.type << ' ' << g.damage_per_fire << ' ' << g.power_usage << ' '
        << g.refire_delay << ' ' << g.muzzle_velocity << ' ' << g.toughness << ' ' << g.gun_lootable << ' '
        << nameOf(g.projectile);
}

// Every record that the weapon-type, ship and equipment grammars fill, with its references by
// name, one line each.
std::string describe(const CGameData& d)
{
    // References are written as names or keys and never as addresses, so two loads that place the
    // same records elsewhere in memory still give equal text. Floats go out with the stream's
    // default six significant digits, and the comparison is to that precision.
    std::ostringstream out;
    for (const ShieldTypeRec& r : d.shieldTypes)
        out << "shield type " << r.name << '\n';
    for (const WeaponTypeRec& r : d.weaponTypes) {
        out << "weapon type " << nameOf(r.nickname);
        // Each modifier must have its shield type set, since it is followed here without a null
        // check.
        for (const ShieldModRec& m : r.shield_mods)
            out << ' ' << m.shield_type->name << '=' << m.modifier;
        out << '\n';
    }
    for (const CommodityRec& r : d.commodities)
        head(out << "commodity ", r), out << '\n';
    for (const ExplosionRec& r : d.explosions)
        out << "explosion " << nameOf(r.nickname) << ' ' << r.strength << ' ' << r.radius << ' '
            << r.hull_damage << ' ' << r.energy_damage << '\n';
    for (const MotorRec& r : d.motors)
        out << "motor " << r.key << ' ' << nameOf(r.nickname) << ' ' << r.lifetime << ' ' << r.accel << ' '
            << r.delay << '\n';
    for (const MunitionRec& r : d.munitions) {
        head(out << "munition ", r);
        // Weapon type, explosion and motor may each be null, so each is tested before its nickname
        // is read.
        out << ' ' << r.requires_ammo << ' ' << r.detonation_dist << ' ' << r.lifetime << ' ' << r.seeker
            << ' ' << r.time_to_lock << ' ' << r.seeker_range << ' ' << r.seeker_fov_deg << ' '
            << r.max_angular_velocity << ' ' << r.hull_damage << ' ' << r.energy_damage << ' '
            << (r.weapon_type ? nameOf(r.weapon_type->nickname) : "-") << ' '
            << (r.explosion ? nameOf(r.explosion->nickname) : "-") << ' '
            << (r.motor ? nameOf(r.motor->nickname) : "-") << '\n';
    }
    for (const MineRec& r : d.mines) {
        head(out << "mine ", r);
        out << ' ' << r.requires_ammo << ' ' << r.detonation_dist << ' ' << r.lifetime << ' '
            << r.owner_safe_time << ' ' << r.linear_drag << ' ' << r.seek_dist << ' ' << r.top_speed << ' '
            << r.acceleration << ' ' << (r.explosion ? nameOf(r.explosion->nickname) : "-") << '\n';
    }
    for (const GunRec& r : d.guns)
        gun(out << "gun ", r), out << '\n';
    for (const MineDropperRec& r : d.mineDroppers)
        gun(out << "mine dropper ", r), out << ' ' << nameOf(r.mine) << '\n';
    for (const ShieldRec& r : d.shields) {
        head(out << "shield ", r);
        out << ' ' << (r.shield_type ? r.shield_type->name : "-") << ' ' << r.shield_class << ' '
            << r.regeneration_rate << ' ' << r.max_capacity << ' ' << r.toughness << ' '
            << r.offline_rebuild_time << ' ' << r.rebuild_power_draw << ' ' << r.constant_power_draw << '\n';
    }
    for (const ThrusterRec& r : d.thrusters)
        head(out << "thruster ", r), out << ' ' << r.max_force << ' ' << r.power_usage << '\n';
    for (const PowerRec& r : d.powers)
        head(out << "power ", r), out << ' ' << r.capacity << ' ' << r.charge_rate << ' ' << r.thrust_capacity
                                      << ' ' << r.thrust_charge_rate << '\n';
    for (const EngineRec& r : d.engines)
        head(out << "engine ", r), out << ' ' << r.max_force << ' ' << r.linear_drag << ' '
                                       << r.reverse_fraction << ' ' << r.cruise_charge_time << '\n';
    for (const HpTypeRec& r : d.hpTypes)
        out << "hp type " << r.key << ' ' << r.name << ' ' << r.class_number << ' ' << r.category << '\n';
    for (const HardpointRec& r : d.hardpoints)
        out << "hardpoint " << r.key << ' ' << r.name << '\n';
    for (const ShipRec& r : d.ships) {
        head(out << "ship ", r);
        out << ' ' << r.ids_info1 << ' ' << r.ship_class << ' ' << nameOf(r.type) << ' ' << r.hold_size << ' '
            << r.nanobot_limit << ' ' << r.shield_battery_limit << ' ' << r.max_angular_speed << ' '
            << r.time_to_90pct << ' ' << r.angle_in_half_second << ' ' << r.nudge_force << ' '
            << r.strafe_force;
        // A hardpoint with key 3 that takes types 5 and 6 is written as `3:5,6,`. The order of the
        // types is part of the text, so a load that found the same types in another order would
        // count as different.
        for (const ShipHardpointRec& hp : r.hardpoints) {
            out << ' ' << hp.hardpoint->key << ':';
            for (const HpTypeRec* type : hp.mountable)
                out << type->key << ',';
        }
        out << '\n';
    }
    return out.str();
}

class SampleInstallTest : public ::testing::Test {
protected:
    // The sink is set before any load, so messages from the first one are recorded too.
    void SetUp() override { tools.setSink(&sink); }
    // Members are built in this order and destroyed in reverse: the store exists before `tools` is
    // made from it, and both store and sink outlive `tools`.
    CGameData store;
    RecordingSink sink;
    CTools tools{store};
};

TEST_F(SampleInstallTest, LoadingTwiceInARowGivesIdenticalRecords)
{
    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true)) << ::testing::PrintToString(sink.texts());
    const std::string first = describe(store);
    // The second load names no install and must give the records of the same one again. It fills
    // the same store, so anything left over from the first load would show up as extra lines in
    // the text.
    ASSERT_TRUE(tools.Load(nullptr, true));
    EXPECT_EQ(describe(store), first);
    // The sink is not emptied between the loads, so this covers both.
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.texts());
}

// Every reference in the sample's weapon, ship and equipment files names a record that exists;
// a misspelt nickname would otherwise leave a field empty without a word.
TEST_F(SampleInstallTest, EveryReferenceOfTheSampleEquipmentResolves)
{
    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true));
    // The trace puts the gun's nickname into a failure message, since the checks themselves show
    // only a null or a zero.
    for (const GunRec& gun : store.guns) {
        SCOPED_TRACE(gun.nickname);
        EXPECT_NE(gun.projectile, nullptr);
        EXPECT_NE(gun.type, 0u);
    }
    for (const MunitionRec& munition : store.munitions) {
        SCOPED_TRACE(munition.nickname);
        EXPECT_NE(munition.weapon_type, nullptr);
        // Motor and explosion come as a pair: a munition with both passes, as does one with
        // neither, but one alone means that a reference was lost.
        EXPECT_EQ(munition.motor != nullptr, munition.explosion != nullptr);
    }
    for (const MineRec& mine : store.mines)
        EXPECT_NE(mine.explosion, nullptr) << mine.nickname;
    for (const MineDropperRec& dropper : store.mineDroppers)
        EXPECT_NE(dropper.mine, nullptr) << dropper.nickname;
    for (const ShieldRec& shield : store.shields)
        EXPECT_NE(shield.shield_type, nullptr) << shield.nickname;
    // A ship whose handling values or hardpoints were not picked up would keep a zero turn speed
    // or an empty list.
    for (const ShipRec& ship : store.ships) {
        SCOPED_TRACE(ship.nickname);
        EXPECT_NE(ship.max_angular_speed, 0.0f);
        EXPECT_FALSE(ship.hardpoints.empty());
    }
    // The misc equipment file is read through its binary form.
    EXPECT_EQ(store.powers.count(), 2u);
    // These counts are exact, so a lost or doubled record fails here, where the command line test
    // below asks only for more than zero.
    EXPECT_EQ(store.commodities.count(), 4u);
}

// Goes through the program's printed output, so it covers the names of the counts as well as the
// loading.
TEST(SampleInstallCli, LoadCountsEveryShipAndEquipmentKind)
{
    const CliRun run = runCli({"--install", sampleInstall(), "--no-cache", "--quiet", "load"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::map<std::string, long> counts;
    std::istringstream lines(run.out);
    std::string name;
    long count = 0;
    // Extraction skips tabs and newlines alike, so only the order of name and number matters. The
    // loop ends at the first pair that does not parse, and kinds after it stay uncounted.
    while (lines >> name >> count)
        counts[name] = count;
    // Looking up a name that was not printed inserts a zero, so a missing line fails just as an
    // empty kind does.
    for (const char* kind : {"shield_types", "weapon_types", "commodities", "explosions", "motors", "munitions",
                             "mines", "guns", "mine_droppers", "shields", "thrusters", "hardpoint_types",
                             "hardpoints", "ships", "powers", "engines"})
        EXPECT_GT(counts[kind], 0) << kind;
}

} // namespace
