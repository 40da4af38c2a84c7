#pragma once
#include "views/table_list.h"

#include <array>
#include <optional>
#include <string>

struct GunRec;
struct ShipRec;

// The figures modders work out by hand to balance weapons and ships. Each is missing (a blank
// cell) where a record it needs is missing or a divisor is 0, never infinite.
struct GunFigures {
    std::optional<double> hullDps;
    std::optional<double> shieldDps;
    std::optional<double> energyPerSecond;
    std::optional<double> hullDamagePerEnergy;
    std::optional<double> range;
};
// hullDamage and shieldDamage are the damage per shot the list shows; the store keeps the shots
// per second in refire_delay.
GunFigures gunFigures(const GunRec& gun, std::optional<double> hullDamage, std::optional<double> shieldDamage);
// The figure of column among gunFigureColumns(first); nothing for another column.
std::optional<double> gunFigure(const GunFigures& figures, int first, int column);

struct ShipFigures {
    std::optional<double> pricePerHold;
    std::optional<double> hitPtsPerPrice;
};
ShipFigures shipFigures(const ShipRec& ship);

// The extra columns of the guns and missiles lists, the first named first.
constexpr std::array<ColumnDef, 5> gunFigureColumns(int first)
{
    return {{
        floatColumn(first, "Hull DPS", Align::Right, 70),
        floatColumn(first + 1, "Shield DPS", Align::Right, 75),
        floatColumn(first + 2, "Energy/s", Align::Right, 65),
        floatColumn(first + 3, "Hull Dmg/Energy", Align::Right, 100),
        floatColumn(first + 4, "Range", Align::Right, 60),
    }};
}

// The cell of a figure: blank when missing.
std::string figureText(const std::optional<double>& value, const char* format = "%.2f");
