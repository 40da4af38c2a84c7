#pragma once
#include <cstdint>
#include <optional>
#include <string>

class INameSource;
struct EquipLineRec;
struct LoadoutRec;
struct PowerRec;

// What a line of a loadout or package mounts, as the loadout lists name it.
const char* equipKindName(const EquipLineRec& line);
// The display name of a line's item (a power plant's own name); empty when no record has the
// item, "[nickname]" when the record has no name text. True when a name text was found.
bool equipItemName(INameSource& names, const EquipLineRec& line, std::string& out);

// The Guns list's figures of one line: set for a mounted gun that the Guns list shows, missing
// for anything else (cargo, missile launchers, other equipment).
struct LineFigures {
    std::optional<double> hullDps;
    std::optional<double> shieldDps;
    std::optional<double> energyPerSecond;
};
LineFigures lineFigures(const EquipLineRec& line);

// A loadout's firepower and whether its power plant sustains it: the sums of its gun lines'
// figures, one per mounted line, and its mounted power plant (the last, as the game mounts it).
struct LoadoutFigures {
    int32_t items = 0;
    int32_t guns = 0;
    double hullDps = 0;
    double shieldDps = 0;
    double energyPerSecond = 0;
    const PowerRec* power = nullptr;
    // Seconds all guns can fire together: capacity ÷ (Energy/s − charge). Missing without a plant
    // and when the plant keeps up (continuous).
    std::optional<double> sustain;
    bool continuous = false;
};
LoadoutFigures loadoutFigures(const LoadoutRec& loadout);

// The Sustain cell: blank when the guns can fire for ever or there is no plant.
std::string sustainText(const LoadoutFigures& figures);
