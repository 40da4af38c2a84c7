/*
 * Feeds short INI texts to the equipment lexer and checks the records it leaves in the data store.
 * Sections become records in a list for each kind, and named goods can also be found in one common
 * map by nickname. References between records are only names while the text is read, and a
 * separate step turns them into pointers after the last text. The tests go from a text with all
 * the section kinds to single rules: letter case, derived values, flags, whole numbers and the
 * order in which links resolve.
 */
#include "grammars/equipment_lexer.h"
#include "grammars/weapon_type_lexer.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh store and lexer, so lists, keys and maps start empty.
class EquipmentLexerTest : public ::testing::Test {
protected:
    // One file, its links resolved as after the last equipment file.
    void load(const std::string& text)
    {
        // The order matters: links can only resolve once the records they name are in the store.
        runLexer(lexer, text);
        lexer.resolveLinks();
    }
    // The map hands out the common base type, and static_cast checks nothing, so T and kind must
    // be given as a matching pair. A function that returns a value cannot use ASSERT, so a missing
    // record gives null and the caller has to stop the test.
    template <class T> const T* good(const char* nickname, EquipmentKind kind) const
    {
        const EquipmentRec* found = store.goods.get(nickname);
        EXPECT_NE(found, nullptr) << nickname;
        if (!found)
            return nullptr;
        EXPECT_EQ(found->kind, kind) << nickname;
        return static_cast<const T*>(found);
    }
    // Must stay above the lexer, which is built with a reference to it; members are constructed in
    // the order they are declared.
    CGameData store;
    CEquipmentLexer lexer{store};
};

TEST_F(EquipmentLexerTest, EverySectionKindMakesItsRecord)
{
    {
        // Weapon types have a lexer of their own and are read first. This text also brings in the
        // shield type s_light, which the shield below refers to.
        CWeaponTypeLexer weaponTypes(store);
        runLexer(weaponTypes, "[WeaponType]\nnickname = w_laser\nshield_mod = s_light, 1\n");
    }
    // The references are written in other letters than the nicknames (BOOM for boom, M1 for m1,
    // S_Light for s_light), so each link that resolves also proves that case does not count.
    load("[Explosion]\n"
         "nickname = boom\nstrength = 15\nradius = 20\nhull_damage = 880\nenergy_damage = 300\n"
         "[Motor]\n"
         "nickname = m1\nlifetime = 4.5\naccel = 250\ndelay = 0.1\n"
         "[Munition]\n"
         "nickname = ammo\nids_name = 5\nids_info = 6\nexplosion_arch = BOOM\nmotor = M1\n"
         "requires_ammo = true\nhull_damage = 10\nenergy_damage = 4\nweapon_type = W_Laser\n"
         "hit_pts = 2\ndetonation_dist = 4\nlifetime = 5.5\nseeker = LOCK\ntime_to_lock = 1\n"
         "seeker_range = 800\nseeker_fov_deg = 35\nmax_angular_velocity = 2.8\n"
         "[Gun]\n"
         "nickname = gun\nids_name = 7\nids_info = 8\nhit_pts = 750\nhp_gun_type = hp_gun_special_3\n"
         "damage_per_fire = 1.5\npower_usage = 17.6\nrefire_delay = 0.25\nmuzzle_velocity = 750\n"
         "toughness = 2.1\nlootable = true\nprojectile_archetype = ammo\n"
         "[Mine]\n"
         "nickname = mine\nexplosion_arch = boom\nids_name = 9\nids_info = 10\nhit_pts = 30\n"
         "requires_ammo = TRUE\ndetonation_dist = 15\nlifetime = 30\nowner_safe_time = 2\n"
         "linear_drag = 0.2\nseek_dist = 300\ntop_speed = 60\nacceleration = 25\n"
         "[MineDropper]\n"
         "nickname = dropper\nids_name = 11\nids_info = 12\ndamage_per_fire = 3\npower_usage = 4\n"
         "refire_delay = 2\nmuzzle_velocity = 10\ntoughness = 1.8\nlootable = true\n"
         "projectile_archetype = mine\nhit_pts = 600\n"
         "[ShieldGenerator]\n"
         "nickname = shield\nshield_type = S_Light\nids_name = 13\nids_info = 14\n"
         "hp_type = hp_elite_shield_special_2\nhit_pts = 1000\nregeneration_rate = 59\n"
         "max_capacity = 1520\ntoughness = 6.6\noffline_rebuild_time = 12\nrebuild_power_draw = 70\n"
         "constant_power_draw = 22\n"
         "[Thruster]\n"
         "nickname = thruster\nids_name = 15\nids_info = 16\nhit_pts = 1000\nmax_force = 70000\n"
         "power_usage = 120\nlootable = true\n"
         "[Power]\n"
         "nickname = power\ncapacity = 800\ncharge_rate = 120\nthrust_capacity = 600\nthrust_charge_rate = 80\n"
         "[Engine]\n"
         "nickname = engine\nmax_force = 48000\nlinear_drag = 600\nreverse_fraction = 0.15\ncruise_charge_time = 7.5\n"
         "[Commodity]\n"
         "nickname = ore\nids_name = 17\nids_info = 18\nhit_pts = 1000\nlootable = true\n");

    const ExplosionRec* boom = store.explosionMap.get("boom");
    ASSERT_NE(boom, nullptr);
    // Explosions are found through their own map and are not goods.
    EXPECT_EQ(store.goods.lookup("boom"), nullptr);
    EXPECT_EQ(boom->strength, 15);
    EXPECT_EQ(boom->radius, 20);
    EXPECT_FLOAT_EQ(boom->hull_damage, 880.0f);
    EXPECT_FLOAT_EQ(boom->energy_damage, 300.0f);

    // Motors are reached through their list, whose keys count from 1, and they are not goods
    // either.
    ASSERT_EQ(store.motors.count(), 1u);
    const MotorRec* motor = store.motors.first();
    EXPECT_EQ(motor->key, 1u);
    EXPECT_STREQ(motor->nickname, "m1");
    EXPECT_EQ(store.goods.lookup("m1"), nullptr);
    EXPECT_FLOAT_EQ(motor->lifetime, 4.5f);
    EXPECT_FLOAT_EQ(motor->accel, 250.0f);
    EXPECT_FLOAT_EQ(motor->delay, 0.1f);

    const auto* ammo = good<MunitionRec>("ammo", KIND_MUNITION);
    ASSERT_NE(ammo, nullptr);
    EXPECT_EQ(ammo->ids_name, 5u);
    EXPECT_EQ(ammo->ids_info, 6u);
    // Compares pointers, so the munition must refer to the very record in the store and not to an
    // equal one.
    EXPECT_EQ(ammo->explosion, boom);
    EXPECT_EQ(ammo->motor, motor);
    EXPECT_EQ(ammo->requires_ammo, 1u);
    EXPECT_FLOAT_EQ(ammo->hull_damage, 10.0f);
    EXPECT_FLOAT_EQ(ammo->energy_damage, 4.0f);
    EXPECT_EQ(ammo->weapon_type, store.weaponTypeMap.get("w_laser"));
    EXPECT_EQ(ammo->hit_pts, 2);
    EXPECT_EQ(ammo->detonation_dist, 4);
    EXPECT_FLOAT_EQ(ammo->lifetime, 5.5f);
    // The word LOCK is kept as the flag 1.
    EXPECT_EQ(ammo->seeker, 1u);
    EXPECT_EQ(ammo->time_to_lock, 1);
    EXPECT_EQ(ammo->seeker_range, 800);
    EXPECT_EQ(ammo->seeker_fov_deg, 35);
    EXPECT_FLOAT_EQ(ammo->max_angular_velocity, 2.8f);

    const auto* gun = good<GunRec>("gun", KIND_GUN);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->ids_name, 7u);
    EXPECT_EQ(gun->ids_info, 8u);
    EXPECT_EQ(gun->hit_pts, 750);
    // Class and type are both taken from hp_gun_special_3: the number at the end is the class, the
    // word gun gives type 1.
    EXPECT_EQ(gun->gun_class, 3);
    EXPECT_EQ(gun->type, 1u);
    EXPECT_FLOAT_EQ(gun->damage_per_fire, 1.5f);
    EXPECT_FLOAT_EQ(gun->power_usage, 17.6f);
    // The file gives seconds between shots and the record keeps shots per second: 1 / 0.25 = 4.
    EXPECT_FLOAT_EQ(gun->refire_delay, 4.0f);
    EXPECT_FLOAT_EQ(gun->muzzle_velocity, 750.0f);
    EXPECT_FLOAT_EQ(gun->toughness, 2.1f);
    // For a gun the key lootable sets gun_lootable, and the field named lootable stays 0.
    // Thrusters and commodities use lootable itself.
    EXPECT_EQ(gun->gun_lootable, 1u);
    EXPECT_EQ(gun->lootable, 0u);
    EXPECT_EQ(gun->projectile, ammo);

    const auto* mine = good<MineRec>("mine", KIND_MINE);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->explosion, boom);
    EXPECT_EQ(mine->ids_name, 9u);
    EXPECT_EQ(mine->ids_info, 10u);
    EXPECT_EQ(mine->hit_pts, 30);
    EXPECT_EQ(mine->requires_ammo, 1u);
    EXPECT_EQ(mine->detonation_dist, 15);
    EXPECT_EQ(mine->lifetime, 30);
    EXPECT_EQ(mine->owner_safe_time, 2);
    EXPECT_FLOAT_EQ(mine->linear_drag, 0.2f);
    EXPECT_EQ(mine->seek_dist, 300);
    EXPECT_EQ(mine->top_speed, 60);
    EXPECT_EQ(mine->acceleration, 25);

    const auto* dropper = good<MineDropperRec>("dropper", KIND_MINE_DROPPER);
    ASSERT_NE(dropper, nullptr);
    EXPECT_EQ(dropper->ids_name, 11u);
    EXPECT_EQ(dropper->ids_info, 12u);
    EXPECT_FLOAT_EQ(dropper->damage_per_fire, 3.0f);
    EXPECT_FLOAT_EQ(dropper->power_usage, 4.0f);
    // The same turn as for the gun: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(dropper->refire_delay, 0.5f);
    EXPECT_FLOAT_EQ(dropper->muzzle_velocity, 10.0f);
    EXPECT_FLOAT_EQ(dropper->toughness, 1.8f);
    EXPECT_EQ(dropper->gun_lootable, 1u);
    // The key projectile_archetype is shared with guns, but in a dropper it fills the link to a
    // mine, and projectile stays null.
    EXPECT_EQ(dropper->mine, mine);
    EXPECT_EQ(dropper->projectile, nullptr);
    EXPECT_EQ(dropper->hit_pts, 600);
    // A dropper has the fields for class and type, but its section has no hp_gun_type here, so
    // both stay 0.
    EXPECT_EQ(dropper->gun_class, 0);
    EXPECT_EQ(dropper->type, 0u);

    const auto* shield = good<ShieldRec>("shield", KIND_SHIELD);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->shield_type, store.shieldTypeMap.get("s_light"));
    // Needed beside the line above, which would also hold if both the link and the lookup were
    // null.
    EXPECT_NE(shield->shield_type, nullptr);
    EXPECT_EQ(shield->ids_name, 13u);
    EXPECT_EQ(shield->ids_info, 14u);
    // The class is the number at the end of hp_elite_shield_special_2.
    EXPECT_EQ(shield->shield_class, 2);
    EXPECT_EQ(shield->hit_pts, 1000);
    EXPECT_EQ(shield->regeneration_rate, 59);
    EXPECT_EQ(shield->max_capacity, 1520);
    EXPECT_FLOAT_EQ(shield->toughness, 6.6f);
    EXPECT_EQ(shield->offline_rebuild_time, 12);
    EXPECT_EQ(shield->rebuild_power_draw, 70);
    EXPECT_EQ(shield->constant_power_draw, 22);

    const auto* thruster = good<ThrusterRec>("thruster", KIND_THRUSTER);
    ASSERT_NE(thruster, nullptr);
    EXPECT_EQ(thruster->ids_name, 15u);
    EXPECT_EQ(thruster->ids_info, 16u);
    EXPECT_EQ(thruster->hit_pts, 1000);
    EXPECT_EQ(thruster->max_force, 70000);
    EXPECT_FLOAT_EQ(thruster->power_usage, 120.0f);
    EXPECT_EQ(thruster->lootable, 1u);

    const auto* power = good<PowerRec>("power", KIND_POWER);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->capacity, 800);
    EXPECT_EQ(power->charge_rate, 120);
    EXPECT_EQ(power->thrust_capacity, 600u);
    EXPECT_EQ(power->thrust_charge_rate, 80u);

    const auto* engine = good<EngineRec>("engine", KIND_ENGINE);
    ASSERT_NE(engine, nullptr);
    EXPECT_FLOAT_EQ(engine->max_force, 48000.0f);
    EXPECT_FLOAT_EQ(engine->linear_drag, 600.0f);
    EXPECT_FLOAT_EQ(engine->reverse_fraction, 0.15f);
    EXPECT_FLOAT_EQ(engine->cruise_charge_time, 7.5f);

    const auto* ore = good<CommodityRec>("ore", KIND_COMMODITY);
    ASSERT_NE(ore, nullptr);
    EXPECT_EQ(ore->ids_name, 17u);
    EXPECT_EQ(ore->ids_info, 18u);
    EXPECT_EQ(ore->hit_pts, 1000);
    EXPECT_EQ(ore->lootable, 1u);

    // One section, one record: no section may add to the list of another kind. Motors were counted
    // above.
    for (uint32_t count : {store.explosions.count(), store.munitions.count(), store.guns.count(),
                           store.mines.count(), store.mineDroppers.count(), store.shields.count(),
                           store.thrusters.count(), store.powers.count(), store.engines.count(),
                           store.commodities.count()})
        EXPECT_EQ(count, 1u);
}

TEST_F(EquipmentLexerTest, KeysMatchInAnyCaseOnlyInsideTheirOwnSection)
{
    // The text mixes lines that count with lines that must not. A key before the first section is
    // dropped, and so is one that belongs to another kind of section. An indented header is good,
    // but one with text before it is not. The unknown section closes the gun, so its nickname does
    // not rename the record before it.
    load("NICKNAME = lost\n"
         "  [GUN]\n"
         "  NickName = MX_Gun ; a comment\n"
         "\tHit_Pts = 900\n"
         "hull_damage = 5\n"
         "x [Munition]\n"
         "capacity = 4\n"
         "[Unknown]\n"
         "nickname = not_a_gun\n"
         "[Gun]\n"
         "[Gun]\n"
         "nickname = mx_gun\n");

    // The indented [GUN] and the two plain ones, of which the first has no keys at all.
    ASSERT_EQ(store.guns.count(), 3u);
    EXPECT_EQ(store.munitions.count(), 0u);
    const GunRec* first = store.guns.first();
    // Nicknames are stored in lower case, with the comment and the blanks around them cut off.
    EXPECT_STREQ(first->nickname, "mx_gun");
    EXPECT_EQ(first->hit_pts, 900);
    // A section without nickname stays in its list; a repeated nickname maps to the later record.
    EXPECT_EQ(store.guns.atPosition(2)->nickname, nullptr);
    // Positions count from 1, so the third gun has taken over the name from the first, which stays
    // in the list.
    EXPECT_EQ(store.goods.get("mx_gun"), store.guns.atPosition(3));
    // Two guns share one name and the third has none, which leaves a single entry.
    EXPECT_EQ(store.goods.size(), 1u);
}

TEST_F(EquipmentLexerTest, RefireDelayIsKeptAsShotsPerSecond)
{
    // The rate is 1 / delay, so -0.5 gives -2. A delay of 0 gives 0 and not an infinite rate.
    // Exponents are understood here, unlike in the whole-number keys further down.
    const std::vector<std::pair<std::string, float>> cases = {
        {"0.25", 4.0f}, {"0", 0.0f}, {"2", 0.5f}, {"-0.5", -2.0f}, {"5e-1", 2.0f}};
    for (const auto& [value, rate] : cases) {
        SCOPED_TRACE(value);
        // Without this first() would still return the record of the first case. The lexer itself
        // is used again for every case.
        store.clear();
        load("[Gun]\nnickname = g\nrefire_delay = " + value + "\n[MineDropper]\nnickname = d\nrefire_delay = " + value + "\n");
        EXPECT_FLOAT_EQ(store.guns.first()->refire_delay, rate);
        EXPECT_FLOAT_EQ(store.mineDroppers.first()->refire_delay, rate);
    }
}

TEST_F(EquipmentLexerTest, MissingEnergyDamageIsHalfTheHullDamageReadBeforeIt)
{
    struct Case {
        const char* keys;
        float energy;
    };
    // The half is worked out when the line energy_damage = 0 is read, from the hull damage known
    // by then: 100 / 2 = 50. If that line comes first, it halves 0, and the later hull_damage
    // changes nothing. Without the key the energy damage just stays 0.
    const Case cases[] = {
        {"hull_damage = 100\nenergy_damage = 0\n", 50.0f},
        {"hull_damage = 100\nenergy_damage = 30\n", 30.0f},
        {"hull_damage = 100\n", 0.0f},
        {"energy_damage = 0\nhull_damage = 100\n", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        store.clear();
        // Munitions and explosions follow the same rule, so both get the same keys.
        load(std::string("[Munition]\nnickname = m\n") + c.keys + "[Explosion]\nnickname = e\n" + c.keys);
        EXPECT_FLOAT_EQ(store.munitions.first()->energy_damage, c.energy);
        EXPECT_FLOAT_EQ(store.explosions.first()->energy_damage, c.energy);
    }
}

TEST_F(EquipmentLexerTest, GunClassAndTypeComeFromTheHardpointType)
{
    struct Case {
        const char* value;
        int32_t gunClass;
        uint32_t type;
    };
    // The class is the number after the last underscore, and reading stops at the first character
    // that is no digit, so "1x" gives 1. Guns are type 1 and turrets type 2, while a torpedo's
    // type also depends on its class: 4 for class 1 and 5 for class 2. Another hardpoint word
    // keeps its class but gets type 0. Without a number, or without a word before it, both are 0.
    const Case cases[] = {
        {"hp_gun_special_3", 3, 1},
        {"HP_GUN_SPECIAL_4", 4, 1},
        {"hp_turret_special_2", 2, 2},
        {"hp_torpedo_special_1", 1, 4},
        {"hp_torpedo_special_2", 2, 5},
        {"hp_fighter_shield_special_1", 1, 0},
        {"hp_gun_special_1x", 1, 1},
        {"hp_gun", 0, 0},
        {"_1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        store.clear();
        load(std::string("[Gun]\nnickname = g\nhp_gun_type = ") + c.value + "\n");
        EXPECT_EQ(store.guns.first()->gun_class, c.gunClass);
        EXPECT_EQ(store.guns.first()->type, c.type);
    }
}

TEST_F(EquipmentLexerTest, SeekerAndLootableWords)
{
    struct Case {
        const char* word;
        uint32_t lock;
        uint32_t lootable;
    };
    // The whole word must match, in any letters: "locked" is not "lock", and "yes" does not count
    // as true. A comment after the word is cut off first.
    const Case cases[] = {
        {"LOCK", 1, 0},
        {"lock", 1, 0},
        {"Lock", 1, 0},
        {"DUMB", 0, 0},
        {"locked", 0, 0},
        {"TRUE", 0, 1},
        {"true", 0, 1},
        {"True ; yes", 0, 1},
        {"yes", 0, 0},
        {"false", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        store.clear();
        const std::string w = c.word;
        // Each word goes to the seeker key and to the true/false keys alike, so a word that is
        // good for one must leave the other at 0.
        load("[Munition]\nnickname = m\nseeker = " + w + "\nrequires_ammo = " + w +
             "\n[Commodity]\nnickname = c\nlootable = " + w + "\n[Thruster]\nnickname = t\nlootable = " + w +
             "\n[Gun]\nnickname = g\nlootable = " + w + "\n[Mine]\nnickname = n\nrequires_ammo = " + w + "\n");
        EXPECT_EQ(store.munitions.first()->seeker, c.lock);
        EXPECT_EQ(store.munitions.first()->requires_ammo, c.lootable);
        EXPECT_EQ(store.commodities.first()->lootable, c.lootable);
        EXPECT_EQ(store.thrusters.first()->lootable, c.lootable);
        EXPECT_EQ(store.guns.first()->gun_lootable, c.lootable);
        EXPECT_EQ(store.mines.first()->requires_ammo, c.lootable);
    }
}

TEST_F(EquipmentLexerTest, IntegerKeysWrittenAsDecimalsKeepTheirDigits)
{
    // A whole number is read up to the first character that is no digit, without rounding: 800.9
    // gives 800 and 0.5 gives 0. An exponent is not applied either, so 7e4 gives 7.
    load("[Munition]\nnickname = m\ntime_to_lock = 0.5\nseeker_range = 800.9\nhit_pts = 2.5\n"
         "[Thruster]\nnickname = t\nmax_force = 7e4\n"
         "[Power]\nnickname = p\ncapacity = 1500.75\n"
         "[Mine]\nnickname = n\nlifetime = 30.9\n");
    const MunitionRec* m = store.munitions.first();
    EXPECT_EQ(m->time_to_lock, 0);
    EXPECT_EQ(m->seeker_range, 800);
    EXPECT_EQ(m->hit_pts, 2);
    EXPECT_EQ(store.thrusters.first()->max_force, 7);
    EXPECT_EQ(store.powers.first()->capacity, 1500);
    EXPECT_EQ(store.mines.first()->lifetime, 30);
}

TEST_F(EquipmentLexerTest, ReferencesResolveAfterEveryFileToRecordsOfTheRightKind)
{
    // The first of two texts given to the same lexer, which keeps the unresolved names from one to
    // the next. It holds names defined later in the same text, names defined only in the second,
    // names of the wrong kind and names that exist nowhere.
    runLexer(lexer, "[Gun]\nnickname = early\nprojectile_archetype = ammo\n"
                    "[Munition]\nnickname = ammo\nmotor = no_such_motor\nexplosion_arch = no_such_boom\n"
                    "weapon_type = no_such_type\n"
                    "[ShieldGenerator]\nnickname = s\nshield_type = no_such_shield\n"
                    "[Gun]\nnickname = late\nprojectile_archetype = ammo\nprojectile_archetype = early\n"
                    "[MineDropper]\nnickname = d\nprojectile_archetype = ammo\n"
                    "[Gun]\nnickname = other_file\nprojectile_archetype = ammo_in_next_file\n"
                    "[MineDropper]\nnickname = d2\nprojectile_archetype = later_mine\n"
                    "[Munition]\nnickname = missile\nmotor = later_motor\nexplosion_arch = later_boom\n");
    runLexer(lexer, "[Munition]\nnickname = ammo_in_next_file\n"
                    "[Mine]\nnickname = later_mine\nexplosion_arch = later_boom\n"
                    "[Motor]\nnickname = later_motor\n"
                    "[Explosion]\nnickname = later_boom\n");
    // Both texts are read by now and ammo is in the store, so a null here shows that only the
    // resolving step sets links.
    const auto* early = static_cast<const GunRec*>(store.goods.get("early"));
    EXPECT_EQ(early->projectile, nullptr) << "not before every file is read";
    lexer.resolveLinks();

    // This gun names ammo first and then early, which is a gun and no munition. The second name is
    // passed over and the first link stays.
    const auto* late = static_cast<const GunRec*>(store.goods.get("late"));
    const auto* ammo = static_cast<const MunitionRec*>(store.goods.get("ammo"));
    const auto* missile = static_cast<const MunitionRec*>(store.goods.get("missile"));
    const auto* laterMine = static_cast<const MineRec*>(store.goods.get("later_mine"));
    const ExplosionRec* laterBoom = store.explosionMap.get("later_boom");
    ASSERT_NE(laterBoom, nullptr);
    // A munition defined after its gun, in the same file or the next.
    EXPECT_EQ(early->projectile, ammo);
    // The munition stands in the second text, after the gun that fires it.
    EXPECT_EQ(static_cast<const GunRec*>(store.goods.get("other_file"))->projectile,
              store.goods.get("ammo_in_next_file"));
    EXPECT_EQ(static_cast<const MineDropperRec*>(store.goods.get("d2"))->mine, laterMine);
    EXPECT_EQ(missile->motor, store.motors.first());
    EXPECT_EQ(missile->explosion, laterBoom);
    EXPECT_EQ(laterMine->explosion, laterBoom);
    // A name of another kind leaves the field as it was.
    EXPECT_EQ(late->projectile, ammo);
    // The dropper names ammo, a munition, where a mine is needed, so its link stays null.
    EXPECT_EQ(static_cast<const MineDropperRec*>(store.goods.get("d"))->mine, nullptr);
    // Names that match no record leave null pointers, so users of these records have to test
    // before they follow one.
    EXPECT_EQ(ammo->motor, nullptr);
    EXPECT_EQ(ammo->explosion, nullptr);
    EXPECT_EQ(ammo->weapon_type, nullptr);
    EXPECT_EQ(store.shields.first()->shield_type, nullptr);
}

TEST_F(EquipmentLexerTest, MotorIsTheFirstOfItsNameInListOrder)
{
    // The first motor has no nickname and must not get in the way of the search. The other two
    // have the same name once case is ignored.
    load("[Motor]\nlifetime = 1\n"
         "[Motor]\nnickname = m\nlifetime = 2\n"
         "[Motor]\nnickname = M\nlifetime = 3\n"
         "[Munition]\nnickname = a\nmotor = m\n");
    ASSERT_EQ(store.motors.count(), 3u);
    // The key is the place in the list, and the motor without a name takes up a place too.
    EXPECT_EQ(store.motors.atPosition(3)->key, 3u);
    // The earlier motor wins, the opposite of the goods map, where a repeated nickname leads to
    // the later record.
    EXPECT_EQ(store.munitions.first()->motor, store.motors.atPosition(2));
}

} // namespace
