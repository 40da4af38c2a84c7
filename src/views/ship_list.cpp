#include "views/ship_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Ship", Align::Left, 150),
    intColumn("Class", Align::Right, 38),
    textColumn("Type", Align::Left, 70),
    intColumn("Hold Size", Align::Right, 60),
    intColumn("Nanobots", Align::Right, 60),
    intColumn("Shield Batts", Align::Right, 68),
    intColumn("Hit Points", Align::Right, 62),
    floatColumn("Max Angular Speed (rad/s)", Align::Right, 140, 10000),
    floatColumn("Angular Distance from 0 to 0.5 sec (rad)", Align::Right, 200, 10000),
    floatColumn("Time to 90% Max Angular Speed (s)", Align::Right, 180, 10000),
    intColumn("Power Capacity", Align::Right, 90),
    intColumn("Power Recharge Rate", Align::Right, 120),
    floatColumn("Impulse Speed", Align::Right, 85),
    floatColumn("Reverse Fraction", Align::Right, 95),
    floatColumn("Nudge force", Align::Right, 75),
    floatColumn("Strafe force", Align::Right, 75),
    textColumn("Nickname", Align::Left, 150),
};

const PowerRec* powerOf(const ShipRec& ship)
{
    return ship.package ? ship.package->power : nullptr;
}

const EngineRec* engineOf(const ShipRec& ship)
{
    return ship.package ? ship.package->engine : nullptr;
}

} // namespace

CFLShipLst::CFLShipLst(CGameData& store, INameSource& names) : CFLTableLst(store, names, kColumns, "CFLShipLst") {}

bool CFLShipLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& ship = *static_cast<const ShipRec*>(row);
    switch (column) {
    case 0: return displayName(names_, ship.ids_name, ship.nickname, text);
    case 2: text = orEmpty(ship.type); break;
    case 1: case 3: case 4: case 5: case 6: case 10: case 11:
        text = formatInt(static_cast<int32_t>(sortNumber(column, row)));
        break;
    case 7: case 8: case 9: text = formatFloat("%.4f", sortNumber(column, row)); break;
    case 13: text = engineOf(ship) ? format2(sortNumber(column, row)) : "0"; break;
    case 12: case 14: case 15: text = format2(sortNumber(column, row)); break;
    case 16: text = orEmpty(ship.nickname); break;
    }
    return true;
}

double CFLShipLst::sortNumber(int column, const void* row)
{
    const auto& ship = *static_cast<const ShipRec*>(row);
    const PowerRec* power = powerOf(ship);
    const EngineRec* engine = engineOf(ship);
    switch (column) {
    case 1: return ship.ship_class;
    case 3: return ship.hold_size;
    case 4: return ship.nanobot_limit;
    case 5: return ship.shield_battery_limit;
    case 6: return ship.hit_pts;
    case 7: return ship.max_angular_speed;
    case 8: return ship.angle_in_half_second;
    case 9: return ship.time_to_90pct;
    case 10: return power ? power->capacity : 0;
    case 11: return power ? power->charge_rate : 0;
    case 12: return ship.impulse_speed;
    case 13: return engine ? engine->reverse_fraction : 0;
    case 14: return ship.nudge_force;
    case 15: return ship.strafe_force;
    }
    return 0;
}

bool CFLShipLst::Load()
{
    return guarded("CFLShipLst::Load", [&] { fillFrom(store_.ships); });
}
