/*
 * Checks that a CGameData store survives being turned into bytes by cache::write and rebuilt from
 * them by cache::read. fillEveryKind builds a small store whose records refer to one another; the
 * tests write a store, cut or alter the bytes where a refusal is expected, and load them through
 * readInto. A load has two results: the ReadResult for the bytes, then a bool from
 * cache::resolveKeys for references that were stored as keys. Loaded pointers are compared with
 * records of the loaded store, so a reference has to be rebuilt there to pass.
 */
#include "model/cache_file.h"
#include "model/game_data.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The count is read after the append, so the first record of a list gets ids_name 65537 and price
// 10.5, the second 65538 and 21. Neighbours thus differ, and swapped records would show. All kinds
// share the goods map, so nicknames must differ across kinds too.
template <class T> T* named(CGameData& d, CKindList<T>& list, uint32_t kind, const char* nickname)
{
    T* r = list.append();
    r->kind = kind;
    r->nickname = d.arena.copy(nickname);
    r->ids_name = 65536 + list.count();
    r->price = 10.5f * static_cast<float>(list.count());
    d.goods.set(r->nickname, r);
    return r;
}

// One record of every kind, with every kind of reference, as the grammars leave them.
void fillEveryKind(CGameData& d)
{
    // Shield types are not entered in goods, so they bypass named() and go into a map of their
    // own.
    ShieldTypeRec* light = d.shieldTypes.append();
    light->name = d.arena.copy("s_light");
    d.shieldTypeMap.set(light->name, light);
    WeaponTypeRec* pulse = d.weaponTypes.append();
    pulse->nickname = d.arena.copy("w_pulse");
    // The record lives in the store's shieldMods pool, while pulse->shield_mods only lists it.
    ShieldModRec* mod = d.shieldMods.appendTo(pulse->shield_mods);
    mod->shield_type = light;
    mod->modifier = 1.25f;

    CommodityRec* ore = named(d, d.commodities, KIND_COMMODITY, "commodity_ore");
    ore->good_sell_price = 1.2f;
    ore->best_buy_factor = 0.8f;

    ExplosionRec* boom = d.explosions.append();
    boom->nickname = d.arena.copy("mx_missile_explosion");
    boom->hull_damage = 900;
    d.explosionMap.set(boom->nickname, boom);
    MotorRec* motor = d.motors.append();
    motor->key = 1;
    motor->nickname = d.arena.copy("mx_missile_motor");
    motor->accel = 55;

    // The round trip test finds these two by position: the missile first with all its references
    // set, the bolt second with none, so null references are cached too.
    MunitionRec* missile = named(d, d.munitions, KIND_MUNITION, "mx_missile_ammo");
    missile->weapon_type = pulse;
    missile->explosion = boom;
    missile->motor = motor;
    missile->seeker = 1;
    MunitionRec* bolt = named(d, d.munitions, KIND_MUNITION, "mx_pulse_ammo");
    MineRec* mine = named(d, d.mines, KIND_MINE, "mx_mine_01");
    mine->explosion = boom;
    GunRec* launcher = named(d, d.guns, KIND_GUN, "mx_missile_launcher");
    launcher->projectile = missile;
    launcher->type = 3;
    named(d, d.guns, KIND_GUN, "mx_pulse_gun_01")->projectile = bolt;
    // Only the mine is set; projectile stays null and must come back null.
    MineDropperRec* dropper = named(d, d.mineDroppers, KIND_MINE_DROPPER, "mx_mine_dropper");
    dropper->mine = mine;
    named(d, d.shields, KIND_SHIELD, "mx_shield_light")->shield_type = light;
    named(d, d.thrusters, KIND_THRUSTER, "mx_thruster_01")->max_force = 24000;

    HpTypeRec* gunClass = d.hpTypes.append();
    gunClass->key = 1;
    gunClass->name = d.arena.copy("hp_gun_special_1");
    d.hpTypeMap.set(gunClass->name, gunClass);
    HardpointRec* hp = d.hardpoints.append();
    hp->key = 1;
    hp->name = d.arena.copy("hpweapon01");
    d.hardpointMap.set(hp->name, hp);

    ShipRec* ship = named(d, d.ships, KIND_SHIP, "mx_sparrow");
    ship->type = d.sharedWord("fighter");
    ship->max_angular_speed = 1.5f;
    // The mount belongs to the ship's list, but mountable holds pointers to shared classes, so the
    // same HpTypeRec could be listed by several mounts.
    ShipHardpointRec* mount = d.shipHardpoints.appendTo(ship->hardpoints);
    mount->hardpoint = hp;
    *d.hpTypeRefs.appendTo(mount->mountable) = gunClass;
    d.shipHardpoints.appendTo(ship->hardpoints)->hardpoint = hp; // no classes: no list
    ShipHullRec* hull = named(d, d.shipHulls, KIND_SHIP_HULL, "mx_sparrow_hull");
    hull->ship = ship;
    d.shipHullMap.set(hull->nickname, hull);
    PowerRec* power = named(d, d.powers, KIND_POWER, "mx_power_light");
    EngineRec* engine = named(d, d.engines, KIND_ENGINE, "mx_engine_light");
    engine->max_force = 48000;
    engine->linear_drag = 600;
    ShipPackageRec* package = named(d, d.shipPackages, KIND_SHIP_PACKAGE, "mx_sparrow_package");
    package->hull = hull;
    package->power = power;
    package->engine = engine;
    d.shipPackageMap.set(package->nickname, package);
    // This closes a cycle: the ship points to the package, the package to the hull, the hull to
    // the ship. No order of creating the three has every target made before the reference to it.
    ship->package = package;

    FactionRec* guard = d.factions.append();
    guard->key = 1;
    guard->nickname = d.arena.copy("mx_guard");
    d.factionMap.set(guard->nickname, guard);
    FactionRec* pirates = d.factions.append();
    pirates->key = 2;
    pirates->nickname = d.arena.copy("mx_pirates");
    d.factionMap.set(pirates->nickname, pirates);
    // The first faction refers to the second, so on loading the reference comes before its target
    // in list order.
    FactionRepRec* rep = d.factionReps.appendTo(guard->reps);
    rep->faction = pirates;
    rep->rep = -0.65f;

    SystemRec* system = d.systems.append();
    system->nickname = d.arena.copy("mx01");
    d.systemMap.set(system->nickname, system);
    BaseRec* station = d.bases.append();
    station->key = 1;
    station->nickname = d.arena.copy("mx01_01_base");
    station->system = system;
    station->reputation = guard;
    station->faction = pirates;
    d.baseMap.set(station->nickname, station);
    BaseRec* wreck = d.bases.append(); // no system, no factions, no market
    wreck->key = 2;
    wreck->nickname = d.arena.copy("mx02_01_base");
    d.baseMap.set(wreck->nickname, wreck);
    // The casts give both pointers one type, which the braced list needs. Two kinds of goods make
    // the market refer to records from different lists.
    for (EquipmentRec* good : {static_cast<EquipmentRec*>(ore), static_cast<EquipmentRec*>(package)}) {
        // Only the list head is local. The entry itself stays in the marketGoods pool, and the
        // market map keeps the pointer to it.
        CChunkList<MarketGoodRec> entries;
        MarketGoodRec* g = d.marketGoods.appendTo(entries);
        g->good = good;
        g->base = station;
        g->price_modifier = 1.1f;
        g->level_req = 3;
        // The first pass creates the station's market and the second adds to the same map.
        d.marketOf(*station).set(good, g);
    }

    // As with the market entries, the head is dropped; the pirates' rep_hacks list keeps a pointer
    // to the pooled record.
    CChunkList<RepHackRec> hacks;
    RepHackRec* hack = d.repHacks.appendTo(hacks);
    hack->base = station;
    hack->probability = 37.5f;
    *d.repHackRefs.appendTo(pirates->rep_hacks) = hack;
}

// The modules are null because a loaded handle has no meaning in a file. The space at the end of
// the second name is deliberate: names must come back untrimmed.
std::vector<ResourceDll> libraries()
{
    return {{1, nullptr, "equipresources.dll"}, {4098, nullptr, "myships.dll "}};
}

// Keys are resolved even after a failed read, so the tests with bad bytes also run resolveKeys on
// whatever the read left. The store is not cleared here; a caller that reuses one and checks its
// contents clears it first.
cache::ReadResult readInto(std::string_view bytes, CGameData& d, std::vector<ResourceDll>& dlls, bool* keysOk = nullptr)
{
    const cache::ReadResult result = cache::read(bytes, d, dlls);
    const bool ok = cache::resolveKeys(d);
    if (keysOk)
        *keysOk = ok;
    return result;
}

// Eight bytes of magic and version are followed by 92 zero bytes, so every table of an empty store
// is written as zeros and none is left out.
TEST(CacheFile, EmptyStoreIsOneHundredBytes)
{
    CGameData d;
    const std::string bytes = cache::write(d, {});
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("Zedrin\x02\x01", 8));
    EXPECT_EQ(bytes.find_first_not_of('\0', 8), std::string::npos);
}

TEST(CacheFile, RoundTripRestoresEveryRecordAndReference)
{
    CGameData original;
    fillEveryKind(original);
    const std::string bytes = cache::write(original, libraries());

    CGameData d;
    std::vector<ResourceDll> dlls;
    // Starts false, so only a successful resolveKeys can make the check below pass.
    bool keysOk = false;
    ASSERT_EQ(readInto(bytes, d, dlls, &keysOk), cache::ReadResult::Ok);
    EXPECT_TRUE(keysOk);
    // Writing what was read gives the same bytes: every cached field came back.
    EXPECT_EQ(cache::write(d, dlls), bytes);

    ASSERT_EQ(dlls.size(), 2u);
    EXPECT_EQ(dlls[1].name, "myships.dll ");
    EXPECT_EQ(dlls[1].flags, 4098u);
    EXPECT_EQ(dlls[1].module, nullptr);

    // Comparing addresses with the loaded store's own lists proves that the reader linked its new
    // records together.
    const ShipRec* ship = d.ships.first();
    ASSERT_NE(ship->package, nullptr);
    EXPECT_EQ(ship->package, d.shipPackages.first());
    EXPECT_EQ(ship->package->addons.count(), 0u); // not cached: package prices are not raised twice
    EXPECT_STREQ(ship->type, d.sharedWord("fighter"));
    ASSERT_EQ(ship->hardpoints.count(), 2u);
    // The list's elements are themselves pointers, so first() gives a pointer to a pointer and [0]
    // takes the class out.
    EXPECT_EQ(ship->hardpoints.first()->mountable.first()[0], d.hpTypes.first());
    EXPECT_TRUE(ship->hardpoints.last()->mountable.empty());

    const MunitionRec* missile = d.munitions.first();
    EXPECT_EQ(missile->explosion, d.explosions.first());
    EXPECT_EQ(missile->motor, d.motors.first());
    EXPECT_EQ(missile->weapon_type, d.weaponTypes.first());
    EXPECT_EQ(d.munitions.atPosition(2)->motor, nullptr);
    EXPECT_EQ(d.mineDroppers.first()->projectile, nullptr);
    EXPECT_EQ(d.mineDroppers.first()->mine, d.mines.first());

    const FactionRec* guard = d.factions.first();
    EXPECT_EQ(guard->reps.first()->faction, d.factions.atPosition(2));
    EXPECT_FLOAT_EQ(guard->reps.first()->rep, -0.65f);
    const RepHackRec* hack = *d.factions.atPosition(2)->rep_hacks.first();
    EXPECT_EQ(hack->base, d.bases.first());
    // The maps by key must be empty once the keys are resolved.
    EXPECT_EQ(d.factionsByKey.size(), 0u);
    EXPECT_EQ(d.basesByKey.size(), 0u);

    const BaseRec* station = d.bases.first();
    EXPECT_EQ(station->system, d.systems.first());
    EXPECT_EQ(station->faction, d.factions.atPosition(2));
    // The field is read directly because marketOf would create a missing map and hide the failure.
    ASSERT_NE(station->market, nullptr);
    MarketGoodRec* const* good = station->market->lookup(d.commodities.first());
    ASSERT_NE(good, nullptr);
    EXPECT_EQ((*good)->base, station);
    const BaseRec* wreck = d.bases.atPosition(2);
    // A base without goods must stay without a market; an empty map here would be a difference
    // from the original.
    EXPECT_EQ(wreck->market, nullptr);
    EXPECT_EQ(wreck->system, nullptr);
    EXPECT_EQ(wreck->reputation, nullptr);

    // Registered where the grammars register them.
    EXPECT_EQ(*d.goods.lookup("mx_sparrow_package"), d.shipPackages.first());
    EXPECT_EQ(*d.shipHullMap.lookup("mx_sparrow_hull"), d.shipHulls.first());
    EXPECT_EQ(*d.baseMap.lookup("mx02_01_base"), wreck);
    EXPECT_EQ(*d.hardpointMap.lookup("hpweapon01"), d.hardpoints.first());
    EXPECT_EQ(*d.shieldTypeMap.lookup("s_light"), d.shieldTypes.first());
}

// The explosion's own nickname is kept at all 5000 characters, but the munition's reference to it
// is written shortened. The short text matches no explosion, so the reference becomes null while
// the read still succeeds.
TEST(CacheFile, LongReferencesAreCutAndThenResolveToNothing)
{
    CGameData original;
    ExplosionRec* e = original.explosions.append();
    e->nickname = original.arena.copy(std::string(5000, 'e'));
    MunitionRec* m = original.munitions.append();
    m->explosion = e;
    const std::string bytes = cache::write(original, {});
    CGameData d;
    std::vector<ResourceDll> dlls;
    ASSERT_EQ(readInto(bytes, d, dlls), cache::ReadResult::Ok);
    EXPECT_EQ(std::strlen(d.explosions.first()->nickname), 5000u);
    EXPECT_EQ(d.munitions.first()->explosion, nullptr);
}

// Tries each length from 0 to one byte short of the whole. A cut that falls exactly between two
// records must fail as well, so the reader cannot take the end of the data for the end of a table.
TEST(CacheFile, EveryTruncationIsAnErrorAndNothingIsReadPastTheEnd)
{
    CGameData original;
    fillEveryKind(original);
    const std::string bytes = cache::write(original, libraries());
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::string part = bytes.substr(0, cut); // exactly cut bytes for the sanitizers
        CGameData d;
        std::vector<ResourceDll> dlls;
        EXPECT_EQ(readInto(part, d, dlls), cache::ReadResult::Error) << "cut at " << cut;
    }
}

TEST(CacheFile, MagicVersionCountsAndKeysAreChecked)
{
    CGameData original;
    fillEveryKind(original);
    const std::string good = cache::write(original, {});
    CGameData d;
    std::vector<ResourceDll> dlls;

    std::string magic = good;
    // One changed letter case is enough: the magic is compared exactly.
    magic[0] = 'z';
    EXPECT_EQ(readInto(magic, d, dlls), cache::ReadResult::Error);

    std::string version = good;
    // Byte 6 follows the six letters and is 2 in a good file. A different value gives
    // OtherVersion, which callers can tell from damaged data.
    version[6] = 3;
    EXPECT_EQ(readInto(version, d, dlls), cache::ReadResult::OtherVersion);

    // A count far larger than the file is refused before anything is made for it.
    std::string huge = good.substr(0, 8) + std::string("\0\0\0\0", 4) + std::string("\xff\xff\xff\x7f", 4);
    // Earlier reads used this store, and the check for zero shield types needs it empty. The 16
    // bytes of huge end in 0x7fffffff, low byte first, a count of 2147483647 with no data behind
    // it.
    d.clear();
    EXPECT_EQ(readInto(huge, d, dlls), cache::ReadResult::Error);
    EXPECT_EQ(d.shieldTypes.count(), 0u);

    // A reputation pointing at a faction key no record has.
    CGameData broken;
    fillEveryKind(broken);
    // The stranger is in no list of the store, whose factions have keys 1 and 2, so key 77 is
    // written without a record to match.
    FactionRec stranger{};
    stranger.key = 77;
    broken.factions.first()->reps.first()->faction = &stranger;
    const std::string badKey = cache::write(broken, {});
    d.clear();
    // Starts true, so the false expected below must come from resolveKeys. The read itself reports
    // Ok, which is why a caller has to look at both results.
    bool keysOk = true;
    EXPECT_EQ(readInto(badKey, d, dlls, &keysOk), cache::ReadResult::Ok);
    EXPECT_FALSE(keysOk);
    EXPECT_EQ(d.factions.first()->reps.first()->faction, nullptr);
}

} // namespace

namespace {

// Found by fuzzing: an engine's cruise charge time is a decimal and must go through the cache
// as one, whatever its bits.
TEST(CacheFile, EngineChargeTimeKeepsItsValue)
{
    CGameData original;
    EngineRec* engine = original.engines.append();
    engine->cruise_charge_time = 2.5f;
    CGameData d;
    std::vector<ResourceDll> dlls;
    ASSERT_EQ(readInto(cache::write(original, {}), d, dlls), cache::ReadResult::Ok);
    EXPECT_FLOAT_EQ(d.engines.first()->cruise_charge_time, 2.5f);

    // The stored sample may hold a value that does not equal itself, as a NaN does, so the bytes
    // of two successive writes are compared instead of the floats.
    const std::string found = readFile(std::string(CACHE_FIXTURES) + "/engine-charge-time.bin");
    CGameData first;
    ASSERT_EQ(readInto(found, first, dlls), cache::ReadResult::Ok);
    const std::string again = cache::write(first, dlls);
    CGameData second;
    ASSERT_EQ(readInto(again, second, dlls), cache::ReadResult::Ok);
    EXPECT_EQ(cache::write(second, dlls), again);
}

} // namespace

namespace {

// A count is checked against the least size of a record, measured from the same field list as the
// reading: a whole file of many small ships (one-letter nicknames, no hardpoints) reads.
TEST(CacheFile, ManySmallRecordsAreNotTakenForAnOversizedCount)
{
    CGameData original;
    // Twelve ships, 'a' to 'l'; the 'm' is excluded.
    for (char name = 'a'; name < 'm'; ++name) {
        ShipRec* ship = original.ships.append();
        ship->kind = KIND_SHIP;
        ship->nickname = original.arena.copy(std::string(1, name));
    }
    CGameData d;
    std::vector<ResourceDll> dlls;
    ASSERT_EQ(readInto(cache::write(original, {}), d, dlls), cache::ReadResult::Ok);
    EXPECT_EQ(d.ships.count(), 12u);
    // The original never entered its ships in goods, so finding "l" shows that the reader
    // registers records itself and does not rely on the writer's map.
    EXPECT_EQ(*d.goods.lookup("l"), d.ships.last());
}

} // namespace
