/*
 * Makes a modded copy of the sample install by plain text edits on its INI files.
 * makeChangedSample() copies first, then edits weapons, ships and one market in the copy, and
 * returns at the first failure it notices, so the copy may then be partly changed. Files are
 * handled as bytes and the search texts hold bare newlines, so the sample's files need LF line
 * ends.
 */
#include "support/changed_sample.h"
#include "support/test_support.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The file's bytes; without gtest's checks, so that Qt tests can use it too.
std::string slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text: mx_pulse_ammo_hot contains mx_pulse_ammo, so
    // searching again from the same place would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

bool replaceInFile(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = slurp(file);
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return true;
}

std::string makeChangedSample(const fs::path& mod)
{
    std::error_code error;
    fs::copy(sampleInstall(), mod, fs::copy_options::recursive, error);
    if (error)
        return "cannot copy the sample: " + error.message();
    const fs::path weapons = mod / "DATA/EQUIPMENT/Weapon_Equip.ini";
    const std::string text = slurp(weapons);
    const std::size_t ammo = text.find("[Munition]\nnickname = mx_pulse_ammo\n");
    if (ammo == std::string::npos)
        return "no mx_pulse_ammo in " + weapons.string();
    // The block includes the newline before the next section header: with ammo at 100 and that
    // newline at 180 it is 81 characters long.
    const std::string original = text.substr(ammo, text.find("\n[", ammo + 1) - ammo + 1);
    const std::string hot =
        replaced(replaced(original, "mx_pulse_ammo", "mx_pulse_ammo_hot"), "hull_damage = 96", "hull_damage = 150");
    // The original munition stays in the file behind the new one. The newline that ends the
    // projectile pattern keeps it from matching longer names with the same beginning.
    if (!replaceInFile(weapons, original, hot + original) ||
        !replaceInFile(weapons, "Projectile_Archetype = mx_pulse_ammo\n", "Projectile_Archetype = mx_pulse_ammo_hot\n"))
        return "cannot edit " + weapons.string();

    const fs::path ships = mod / "DATA/SHIPS/ShipArch.ini";
    std::string shipArch = slurp(ships);
    const std::size_t heron = shipArch.rfind("[Ship]", shipArch.find("nickname = mx_heron"));
    if (heron == std::string::npos)
        return "no mx_heron in " + ships.string();
    const std::size_t next = shipArch.find("\n[", heron + 1);
    // next is the newline before the following header and is erased too, so that header moves up
    // to where this section began. For the last section everything to the end goes.
    shipArch.erase(heron, next == std::string::npos ? std::string::npos : next + 1 - heron);
    std::ofstream(ships, std::ios::binary | std::ios::trunc) << shipArch;

    const fs::path market = mod / "DATA/EQUIPMENT/Market_Misc.ini";
    // The base line is part of the pattern so that the edit cannot land on the same gun in another
    // base's market.
    if (!replaceInFile(market, "base = mx01_02_base\nMarketGood = mx_pulse_gun_01, 0, -1, 10, 10, 0, 1.1, 1\n",
                       "base = mx01_02_base\nMarketGood = mx_pulse_gun_01, 0, -1, 10, 10, 0, 1.5, 1\n"
                       "MarketGood = mx_shield_heavy, 0, -1, 10, 10, 0, 1, 1\n"))
        return "cannot edit " + market.string();
    return {};
}
