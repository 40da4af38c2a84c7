/*
 * Turns each ship record of the store into one list row, giving the base list a cell text through
 * columnText and a sort number through sortValue. The column table ties the two together: a
 * column's kind there decides whether the base list orders it by its text or by its number.
 * Numeric cells are formatted from the value that sorts them, so the order agrees with what is
 * shown. Power and engine values are reached through the ship's package, and each step on that way
 * may be null.
 */
#include "views/ship_list.h"

#include "model/game_data.h"
#include "views/balance_figures.h"
#include "views/list_texts.h"

namespace {

using enum CFLShipLst::Column;

// A scale of 10000 goes with the four decimals shown: 0.12345 and 0.12349 differ by 0.00004, which
// scales to 0.4 and truncates to 0, so the rows tie. The other float columns take the default
// scale of 100.
constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Ship", Align::Left, 150),
    intColumn(Class, "Class", Align::Right, 38),
    textColumn(Type, "Type", Align::Left, 70),
    intColumn(HoldSize, "Hold Size", Align::Right, 60),
    intColumn(Nanobots, "Nanobots", Align::Right, 60),
    intColumn(ShieldBatteries, "Shield Batts", Align::Right, 68),
    intColumn(HitPoints, "Hit Points", Align::Right, 62),
    floatColumn(MaxAngularSpeed, "Max Angular Speed (rad/s)", Align::Right, 140, 10000),
    floatColumn(AngleInHalfSecond, "Angular Distance from 0 to 0.5 sec (rad)", Align::Right, 200, 10000),
    floatColumn(TimeTo90Percent, "Time to 90% Max Angular Speed (s)", Align::Right, 180, 10000),
    intColumn(PowerCapacity, "Power Capacity", Align::Right, 90),
    intColumn(PowerRechargeRate, "Power Recharge Rate", Align::Right, 120),
    floatColumn(ImpulseSpeed, "Impulse Speed", Align::Right, 85),
    floatColumn(ReverseFraction, "Reverse Fraction", Align::Right, 95),
    floatColumn(NudgeForce, "Nudge force", Align::Right, 75),
    floatColumn(StrafeForce, "Strafe force", Align::Right, 75),
    textColumn(Nickname, "Nickname", Align::Left, 150),
};
static_assert(inColumnOrder(kColumns, CFLShipLst::Nickname));
// Positions here continue after Nickname, so the entries must stand in the order of the enum's
// last names. The assertion above checks kColumns alone.
constexpr ColumnDef kExtraColumns[] = {
    floatColumn(PricePerHold, "Price/Hold", Align::Right, 75),
    floatColumn(HitPtsPerPrice, "Hit Pts/Price", Align::Right, 80, 10000),
};

// Null both for a ship without a package and for a package without a power plant; callers treat
// the two alike.
const PowerRec* powerOf(const ShipRec& ship)
{
    return ship.package ? ship.package->power : nullptr;
}

const EngineRec* engineOf(const ShipRec& ship)
{
    return ship.package ? ship.package->engine : nullptr;
}

} // namespace

CFLShipLst::CFLShipLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLShipLst", kExtraColumns) {}

bool CFLShipLst::columnText(int column, const ShipRec& ship, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Name: return displayName(names_, ship.ids_name, ship.nickname, text);
    case Type: text = orEmpty(ship.type); break;
    case Class:
    case HoldSize:
    case Nanobots:
    case ShieldBatteries:
    case HitPoints:
    case PowerCapacity:
    case PowerRechargeRate:
        // The sort value arrives as a double, and the cast drops any fraction. A ship without a
        // power plant shows its two power columns as zero this way.
        text = formatInt(static_cast<int32_t>(sortValue(column, ship)));
        break;
    case MaxAngularSpeed:
    case AngleInHalfSecond:
    case TimeTo90Percent: text = formatFloat("%.4f", sortValue(column, ship)); break;
    // Without an engine the cell is a bare "0" that skips format2, which tells it apart in the
    // code from an engine whose fraction is zero.
    case ReverseFraction: text = engineOf(ship) ? format2(sortValue(column, ship)) : "0"; break;
    case ImpulseSpeed:
    case NudgeForce:
    case StrafeForce: text = format2(sortValue(column, ship)); break;
    case Nickname: text = orEmpty(ship.nickname); break;
    // The optional figure is passed on whole, so figureText picks the text for a missing one,
    // while sortValue orders that row as 0.
    case PricePerHold: text = figureText(shipFigures(ship).pricePerHold); break;
    case HitPtsPerPrice: text = figureText(shipFigures(ship).hitPtsPerPrice, "%.4f"); break;
    }
    return true;
}

// Text columns have no case and give 0, because Compare and sortRows order them by cell text
// instead. A new numeric column needs a case here as well as in columnText, or its rows all tie.
double CFLShipLst::sortValue(int column, const ShipRec& ship)
{
    const PowerRec* power = powerOf(ship);
    const EngineRec* engine = engineOf(ship);
    switch (column) {
    case Class: return ship.ship_class;
    case HoldSize: return ship.hold_size;
    case Nanobots: return ship.nanobot_limit;
    case ShieldBatteries: return ship.shield_battery_limit;
    case HitPoints: return ship.hit_pts;
    case MaxAngularSpeed: return ship.max_angular_speed;
    case AngleInHalfSecond: return ship.angle_in_half_second;
    case TimeTo90Percent: return ship.time_to_90pct;
    case PowerCapacity: return power ? power->capacity : 0;
    case PowerRechargeRate: return power ? power->charge_rate : 0;
    case ImpulseSpeed: return ship.impulse_speed;
    case ReverseFraction: return engine ? engine->reverse_fraction : 0;
    case NudgeForce: return ship.nudge_force;
    case StrafeForce: return ship.strafe_force;
    case PricePerHold: return shipFigures(ship).pricePerHold.value_or(0);
    case HitPtsPerPrice: return shipFigures(ship).hitPtsPerPrice.value_or(0);
    }
    return 0;
}

bool CFLShipLst::Load()
{
    // fillFrom clears the list before it adds the ships and sorts them, so loading again replaces
    // the rows.
    return guarded("CFLShipLst::Load", [&] { fillFrom(store_.ships); });
}
