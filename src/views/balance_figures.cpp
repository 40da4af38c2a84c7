/*
 * Works out the balance figures of guns and ships as optional values. The helpers pass a missing
 * operand through as a missing result, so the figure functions can chain them without testing each
 * input. figureText then turns a missing figure into a blank cell.
 */
#include "views/balance_figures.h"

#include "model/records.h"
#include "views/list_texts.h"

#include <cmath>

namespace {

// A figure of broken data (an infinite or undefined value) is as missing as one without data.
std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Missing when a is missing or when the product overflows to infinity.
std::optional<double> product(std::optional<double> a, double b)
{
    return a ? finite(*a * b) : std::nullopt;
}

// The divisor is tested first, so 0 gives no figure; a dividend of 0 still gives 0.
std::optional<double> quotient(std::optional<double> a, double b)
{
    return a && b != 0 ? finite(*a / b) : std::nullopt;
}

} // namespace

GunFigures gunFigures(const GunRec& gun, std::optional<double> hullDamage, std::optional<double> shieldDamage)
{
    GunFigures figures;
    // A refire delay of 0 (or none) leaves the shots per second unknown.
    const std::optional<double> shots = gun.refire_delay > 0 ? std::optional<double>(gun.refire_delay) : std::nullopt;
    // With 2 shots per second and 50 hull damage, hullDps is 100. Without a rate, these three stay
    // missing while the two figures below can still be filled.
    if (shots) {
        figures.hullDps = product(hullDamage, *shots);
        figures.shieldDps = product(shieldDamage, *shots);
        figures.energyPerSecond = product(gun.power_usage, *shots);
    }
    figures.hullDamagePerEnergy = quotient(hullDamage, gun.power_usage);
    // Range is speed times flight time: 600 for 4 seconds gives 2400. It needs the projectile's
    // record.
    if (gun.projectile)
        figures.range = product(gun.muzzle_velocity, gun.projectile->lifetime);
    return figures;
}

std::optional<double> gunFigure(const GunFigures& figures, int first, int column)
{
    // The cases follow the order of gunFigureColumns, so the two must change together.
    switch (column - first) {
    case 0: return figures.hullDps;
    case 1: return figures.shieldDps;
    case 2: return figures.energyPerSecond;
    case 3: return figures.hullDamagePerEnergy;
    case 4: return figures.range;
    }
    return std::nullopt;
}

ShipFigures shipFigures(const ShipRec& ship)
{
    ShipFigures figures;
    if (!ship.package)
        return figures;
    // A price of 0 leaves only hitPtsPerPrice blank; pricePerHold becomes 0 unless the hold is 0
    // too.
    const double price = ship.package->price;
    figures.pricePerHold = quotient(price, ship.hold_size);
    figures.hitPtsPerPrice = quotient(static_cast<double>(ship.hit_pts), price);
    return figures;
}

std::string figureText(const std::optional<double>& value, const char* format)
{
    return value ? formatFloat(format, *value) : std::string();
}
