/*
 * Fills a store by hand, runs deriveValues over it once and checks the fields it computes from
 * other records: trade factors of commodities, speed and range of munitions, type codes of
 * launchers, and package prices and impulse speeds of ships. Records are linked by plain pointers,
 * so each test completes its links before the call. The missile and launcher tests reuse the
 * fixture and take their numbers from tables of cases.
 */
#include "loading/derive_values.h"
#include "model/game_data.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

class DeriveValues : public testing::Test {
protected:
    // One faction is made on first use and shared after that, since the tests care only whether a
    // base has a faction, not which.
    FactionRec* someFaction()
    {
        if (store.factions.empty())
            store.factions.append()->key = 1;
        return store.factions.first();
    }

    BaseRec* addBase(bool owned)
    {
        BaseRec* b = store.bases.append();
        // The count already includes the new base, so keys run 1, 2, 3 and zero is never given
        // out.
        b->key = store.bases.count();
        if (owned)
            b->faction = someFaction();
        return b;
    }

    // A trade flag of 0 means that the base sells the good, 1 that it only buys it. The entry is
    // reached through the market of the base, with the good as its key.
    void trade(BaseRec* b, EquipmentRec* good, float tradeFlag, float modifier)
    {
        CChunkList<MarketGoodRec> owner;
        MarketGoodRec* e = store.marketGoods.appendTo(owner);
        e->good = good;
        e->base = b;
        e->trade_flag = tradeFlag;
        e->price_modifier = modifier;
        store.marketOf(*b).set(good, e);
    }

    CommodityRec* commodity(const char* nickname, float sell, float buy)
    {
        CommodityRec* c = addItem(store, store.commodities, KIND_COMMODITY, nickname);
        c->good_sell_price = sell;
        c->good_buy_price = buy;
        return c;
    }

    CGameData store;
};

// The sell factor is the highest and the buy factor the lowest found, starting from the
// commodity's own. For ore, 1.2 rises to the buyer's 1.6 and 0.8 falls to the seller's 0.7, while
// the 0.1 at the base without faction or reputation is ignored. The commodity that is only bought
// keeps its 0.9 although a base lists it at 0.5.
TEST_F(DeriveValues, BestFactorsOverOwnedMarkets)
{
    CommodityRec* untraded = commodity("untraded", 1.2f, 0.8f);
    CommodityRec* ore = commodity("ore", 1.2f, 0.8f);
    BaseRec* seller = addBase(true);
    BaseRec* buyer = addBase(false);
    buyer->reputation = someFaction(); // a reputation alone makes the base count
    BaseRec* nobodys = addBase(false);
    trade(seller, ore, 0, 0.7f);
    trade(buyer, ore, 1, 1.6f);
    trade(buyer, untraded, 1, 0.1f); // not the commodity looked for
    trade(nobodys, ore, 0, 0.1f);
    trade(nobodys, untraded, 0, 9.0f);
    CommodityRec* onlyBought = commodity("bought", 1.0f, 0.9f);
    trade(buyer, onlyBought, 1, 0.5f); // a base that only buys never lowers the buy factor
    trade(seller, onlyBought, 1, 2.0f);

    deriveValues(store);

    EXPECT_FLOAT_EQ(ore->best_sell_factor, 1.6f);
    EXPECT_FLOAT_EQ(ore->best_buy_factor, 0.7f);
    EXPECT_FLOAT_EQ(onlyBought->best_sell_factor, 2.0f);
    EXPECT_FLOAT_EQ(onlyBought->best_buy_factor, 0.9f);
    // Not traded where it counts: the goods file's factors.
    EXPECT_FLOAT_EQ(untraded->best_sell_factor, 1.2f);
    EXPECT_FLOAT_EQ(untraded->best_buy_factor, 0.8f);
}

struct MissileCase {
    const char* name;
    float muzzle, motorLifetime, accel, delay, lifetime;
    float maxSpeed, maxRange;
};

// GoogleTest finds this by overload and prints the name; without it a failure would show the case
// as raw bytes.
void PrintTo(const MissileCase& c, std::ostream* os) { *os << c.name; }

class Missiles : public DeriveValues, public testing::WithParamInterface<MissileCase> {};

// The top speed is the muzzle velocity plus acceleration times motor lifetime: 50 + 100 * 2 = 250,
// and 13.8 + 10.2 * 1.5 = 29.1. The delay does not change it. Speed and range are stored on the
// munition, which is reached through the launcher's projectile.
TEST_P(Missiles, SpeedAndRange)
{
    const MissileCase& c = GetParam();
    GunRec* launcher = addItem(store, store.guns, KIND_GUN, "launcher");
    launcher->muzzle_velocity = c.muzzle;
    MunitionRec* ammo = addItem(store, store.munitions, KIND_MUNITION, "ammo");
    ammo->lifetime = c.lifetime;
    MotorRec* motor = store.motors.append();
    motor->lifetime = c.motorLifetime;
    motor->accel = c.accel;
    motor->delay = c.delay;
    ammo->motor = motor;
    launcher->projectile = ammo;

    deriveValues(store);

    // Compared exactly on purpose. The approximate float comparison allows a few units in the last
    // place and would accept the single-precision 29.0999985.
    EXPECT_EQ(ammo->max_speed, c.maxSpeed);
    EXPECT_EQ(ammo->max_range, c.maxRange);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Missiles,
    testing::Values(MissileCase{"Coasting", 50, 2, 100, 0, 10, 250, 2400},
                    MissileCase{"BurnsToTheEnd", 50, 2, 100, 1, 2, 250, 450},
                    // Computed in double and rounded when stored; single precision would give
                    // 29.0999985 and 187.274994.
                    MissileCase{"DoublePrecision", 13.8f, 1.5f, 10.2f, 0.25f, 6, 29.1f, 0x1.768ccep+7f}),
    [](const testing::TestParamInfo<MissileCase>& info) { return info.param.name; });

struct LauncherCase {
    const char* nickname;
    bool hasProjectile;
    bool hasMotor;
    uint32_t type;
};

void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.nickname; }

class Launchers : public DeriveValues, public testing::WithParamInterface<LauncherCase> {};

// The code changes only for a launcher whose projectile has a motor; otherwise the initial 1
// stays, whatever the nickname says. With a motor, "torpedo" in the nickname is decided before
// "disruptor", so disruptor_torpedo gets 4 and not 5, and a nickname with neither gets 3.
TEST_P(Launchers, TypeCode)
{
    const LauncherCase& c = GetParam();
    GunRec* gun = addItem(store, store.guns, KIND_GUN, c.nickname);
    gun->type = 1;
    if (c.hasProjectile) {
        gun->projectile = addItem(store, store.munitions, KIND_MUNITION, "ammo");
        if (c.hasMotor)
            gun->projectile->motor = store.motors.append();
    }
    deriveValues(store);
    EXPECT_EQ(gun->type, c.type);
}

// The nicknames double as test names, so they may hold only letters, digits and underscores and
// must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, Launchers,
                         testing::Values(LauncherCase{"mx_torpedo_launcher", true, true, 4},
                                         LauncherCase{"disruptor_torpedo", true, true, 4},
                                         LauncherCase{"cruise_disruptor", true, true, 5},
                                         LauncherCase{"mx_missile_launcher", true, true, 3},
                                         LauncherCase{"torpedo_without_motor", true, false, 1},
                                         LauncherCase{"torpedo_gun", false, false, 1}),
                         [](const testing::TestParamInfo<LauncherCase>& info) { return std::string(info.param.nickname); });

TEST_F(DeriveValues, PackagesGainTheirAddonsOnceAndShipsTheirImpulseSpeed)
{
    // The impulse speed is force over drag, 24000 / 120 = 200. The price counts as an addon too:
    // 12000 + 800 + 1000 = 13800. Counting past the null entry would give 14800, and adding the
    // addons once per ship 15600.
    EngineRec* engine = addItem(store, store.engines, KIND_ENGINE, "engine");
    engine->price = 800;
    engine->max_force = 24000;
    engine->linear_drag = 120;
    PowerRec* power = addItem(store, store.powers, KIND_POWER, "power");
    power->price = 1000;
    ShipPackageRec* package = addItem(store, store.shipPackages, KIND_SHIP_PACKAGE, "package");
    package->price = 12000;
    package->engine = engine;
    *store.addonRefs.appendTo(package->addons) = engine;
    *store.addonRefs.appendTo(package->addons) = power;
    *store.addonRefs.appendTo(package->addons) = nullptr; // the sum stops here
    *store.addonRefs.appendTo(package->addons) = power;
    // Two ships sold as the same package still raise its price once.
    ShipRec* ship = addItem(store, store.ships, KIND_SHIP, "ship");
    ShipRec* twin = addItem(store, store.ships, KIND_SHIP, "twin");
    ship->package = twin->package = package;
    // A package of a ship whose engine has no drag leaves its impulse speed alone.
    EngineRec* dragless = addItem(store, store.engines, KIND_ENGINE, "dragless");
    // The drag is left unset. Dividing by it must be avoided, so the 7 given to the ship below has
    // to survive.
    dragless->max_force = 100;
    ShipPackageRec* other = addItem(store, store.shipPackages, KIND_SHIP_PACKAGE, "other");
    other->engine = dragless;
    ShipRec* drifter = addItem(store, store.ships, KIND_SHIP, "drifter");
    drifter->package = other;
    drifter->impulse_speed = 7;

    deriveValues(store);

    EXPECT_FLOAT_EQ(package->price, 13800.0f);
    EXPECT_FLOAT_EQ(ship->impulse_speed, 200.0f);
    EXPECT_FLOAT_EQ(twin->impulse_speed, 200.0f);
    EXPECT_EQ(drifter->impulse_speed, 7.0f);
    // This package has no addons, so nothing is added to its price.
    EXPECT_EQ(other->price, 0.0f);
}

} // namespace
