#include "loading/derive_values.h"

#include "model/game_data.h"

#include <cstring>
#include <vector>

namespace {

// The best factors over the base's own and every market that trades the commodity. Bases that
// belong to no faction do not count; ties keep the earlier value. Each market is walked once and
// every commodity still meets the bases in list order, which is all the comparisons depend on.
void deriveCommodityPrices(CGameData& store)
{
    // The commodities by address: open addressing over a power of two, as every market entry
    // asks it once.
    const uint32_t count = store.commodities.count();
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(count))
        size *= 2;
    std::vector<CommodityRec*> slots(size, nullptr);
    auto slotOf = [&](const EquipmentRec* good) {
        std::size_t i = (reinterpret_cast<uintptr_t>(good) >> 4) & (size - 1);
        while (slots[i] && slots[i] != good)
            i = (i + 1) & (size - 1);
        return i;
    };
    for (CommodityRec& commodity : store.commodities) {
        commodity.best_sell_factor = commodity.good_sell_price;
        commodity.best_buy_factor = commodity.good_buy_price;
        slots[slotOf(&commodity)] = &commodity;
    }
    for (const BaseRec& base : store.bases) {
        if (!base.market || (!base.reputation && !base.faction))
            continue;
        base.market->forEach([&](const EquipmentRec* good, const MarketGoodRec* entry) {
            CommodityRec* commodity = slots[slotOf(good)];
            if (!commodity)
                return;
            const float v = entry->price_modifier;
            if (commodity->best_sell_factor < v)
                commodity->best_sell_factor = v;
            if (entry->trade_flag == 0 && v < commodity->best_buy_factor)
                commodity->best_buy_factor = v;
        });
    }
}

uint32_t launcherType(const char* nickname)
{
    if (!nickname)
        return 3;
    if (std::strstr(nickname, "torpedo"))
        return 4;
    if (std::strstr(nickname, "disruptor"))
        return 5;
    return 3;
}

// A gun whose munition has a motor is a launcher. Each formula runs in double precision and is
// rounded once when stored.
void deriveLaunchers(CGameData& store)
{
    for (GunRec& gun : store.guns) {
        MunitionRec* munition = gun.projectile;
        if (!munition || !munition->motor)
            continue;
        gun.type = launcherType(gun.nickname);
        const double L = munition->motor->lifetime;
        const double a = munition->motor->accel;
        const double d = munition->motor->delay;
        const double v = gun.muzzle_velocity;
        const double T = munition->lifetime;
        munition->max_speed = static_cast<float>(a * L + v);
        munition->max_range = static_cast<float>((a * L * 0.5 + v) * L + v * L + v * d);
        // After the motor burns out the missile coasts at its top speed.
        if (T > L)
            munition->max_range = static_cast<float>(static_cast<double>(munition->max_range) +
                                                     (T - L) * static_cast<double>(munition->max_speed));
    }
}

// Each package's price gains its addons exactly once (a package reached from several ships, or
// from none, is still priced once); a ship's impulse speed comes from its package's engine.
void deriveShips(CGameData& store)
{
    for (ShipPackageRec& package : store.shipPackages) {
        for (EquipmentRec* addon : package.addons) {
            if (!addon)
                break;
            package.price += addon->price;
        }
    }
    for (ShipRec& ship : store.ships) {
        if (!ship.package)
            continue;
        const EngineRec* engine = ship.package->engine;
        if (engine && engine->linear_drag != 0)
            ship.impulse_speed = engine->max_force / engine->linear_drag;
    }
}

} // namespace

void deriveValues(CGameData& store)
{
    deriveCommodityPrices(store);
    deriveLaunchers(store);
    deriveShips(store);
}
