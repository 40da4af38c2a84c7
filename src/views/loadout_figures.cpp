/*
 * Works out what each equipment line is and what its gun contributes, then sums a whole loadout.
 * loadoutFigures uses equipKindName to pick the guns and lineFigures for their numbers, so the two
 * must agree on what counts as a missile launcher: a gun whose projectile has a motor.
 */
#include "views/loadout_figures.h"

#include "model/records.h"
#include "views/balance_figures.h"
#include "views/list_texts.h"

const char* equipKindName(const EquipLineRec& line)
{
    const EquipmentRec* item = line.item;
    // A line without an item is treated as KIND_NONE and ends up as "other".
    switch (item ? item->kind : KIND_NONE) {
    case KIND_GUN: {
        const MunitionRec* projectile = static_cast<const GunRec*>(item)->projectile;
        return projectile && projectile->motor ? "missile" : "gun";
    }
    case KIND_SHIELD: return "shield";
    case KIND_THRUSTER: return "thruster";
    case KIND_POWER: return "power";
    case KIND_ENGINE: return "engine";
    default: return "other";
    }
}

bool equipItemName(INameSource& names, const EquipLineRec& line, std::string& out)
{
    const EquipmentRec* item = line.item;
    if (!item) {
        out.clear();
        return false;
    }
    // A power plant's name id is in plant_ids_name, so ids_name is not used for it.
    const uint32_t id = item->kind == KIND_POWER ? static_cast<const PowerRec*>(item)->plant_ids_name : item->ids_name;
    return displayName(names, id, item->nickname, out);
}

LineFigures lineFigures(const EquipLineRec& line)
{
    if (line.cargo || !line.item || line.item->kind != KIND_GUN)
        return {};
    const auto& gun = static_cast<const GunRec&>(*line.item);
    const MunitionRec* projectile = gun.projectile;
    if (projectile && projectile->motor)
        return {}; // a missile launcher: the Missiles list's
    // Without a projectile the damages are passed as missing, which is different from a damage of
    // 0.
    const GunFigures figures =
        gunFigures(gun, projectile ? std::optional<double>(projectile->hull_damage) : std::nullopt,
                   projectile ? std::optional<double>(projectile->energy_damage) : std::nullopt);
    return {figures.hullDps, figures.shieldDps, figures.energyPerSecond};
}

LoadoutFigures loadoutFigures(const LoadoutRec& loadout)
{
    LoadoutFigures figures;
    for (const EquipLineRec& line : loadout.items) {
        ++figures.items;
        // Cargo counts as an item but is not mounted, so it adds neither firepower nor a power
        // plant.
        if (line.cargo)
            continue;
        if (line.item && line.item->kind == KIND_POWER)
            figures.power = static_cast<const PowerRec*>(line.item);
        if (std::string_view(equipKindName(line)) != "gun")
            continue;
        ++figures.guns;
        const LineFigures gun = lineFigures(line);
        // A figure that is missing adds nothing to the sum, though the gun itself has been
        // counted.
        figures.hullDps += gun.hullDps.value_or(0);
        figures.shieldDps += gun.shieldDps.value_or(0);
        figures.energyPerSecond += gun.energyPerSecond.value_or(0);
    }
    if (const PowerRec* power = figures.power) {
        // With 500 energy per second used, a charge rate of 400 and a capacity of 1000, the
        // deficit is 100 and the guns last 10 seconds. A deficit of exactly 0 counts as
        // continuous, which also keeps the division from having a zero divisor.
        const double deficit = figures.energyPerSecond - power->charge_rate;
        figures.continuous = deficit <= 0;
        if (!figures.continuous)
            figures.sustain = power->capacity / deficit;
    }
    return figures;
}

std::string sustainText(const LoadoutFigures& figures)
{
    return figureText(figures.sustain);
}
