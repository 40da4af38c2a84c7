#include "views/missile_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Gun", Align::Left, 200),
    intColumn("Class", Align::Right, 40),
    textColumn("Type", Align::Left, 50),
    floatColumn("Price", Align::Right, 100),
    floatColumn("Toughness", Align::Right, 65),
    floatColumn("Hull Dmg", Align::Right, 65),
    floatColumn("Shield Dmg", Align::Right, 68),
    floatColumn("Power Usage", Align::Right, 80),
    floatColumn("Refire", Align::Right, 40),
    intColumn("Detonation Distance", Align::Right, 110),
    floatColumn("Lifetime", Align::Right, 60),
    textColumn("Seeker", Align::Right, 50),
    intColumn("Seeker Range", Align::Right, 85),
    floatColumn("Muzzle Speed", Align::Right, 85),
    intColumn("Seeker Forward Degree", Align::Right, 120),
    intColumn("Time to Lock", Align::Right, 75),
    floatColumn("Motor Delay", Align::Right, 70),
    floatColumn("Motor Acceleration", Align::Right, 105),
    floatColumn("Max Range", Align::Right, 70),
    floatColumn("Max Speed", Align::Right, 70),
    floatColumn("Max Angular Velocity", Align::Right, 120),
    intColumn("Hit Pts", Align::Right, 55),
    textColumn("Lootable", Align::Left, 60),
    textColumn("Nickname", Align::Left, 150),
};

const char* missileType(uint32_t type)
{
    switch (type) {
    case 3: return "missile";
    case 4: return "torpedo";
    case 5: return "CD";
    }
    return "";
}

// Whether the record a column reads is there; the missiles list holds only launchers whose
// projectile has a motor, so this guards only against broken links.
bool hasLinkedRecord(int column, const MunitionRec* projectile)
{
    switch (column) {
    case 5: case 6: case 9: case 10: case 11: case 12: case 14: case 15: case 18: case 19: case 20:
        return projectile;
    case 16: case 17:
        return projectile && projectile->motor;
    }
    return true;
}

} // namespace

CFLMissileLst::CFLMissileLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLMissileLst")
{
}

bool CFLMissileLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& gun = *static_cast<const GunRec*>(row);
    const MunitionRec* projectile = gun.projectile;
    if (!hasLinkedRecord(column, projectile)) {
        text.clear();
        return true;
    }
    switch (column) {
    case 0: return displayName(names_, gun.ids_name, gun.nickname, text);
    case 2: text = missileType(gun.type); break;
    case 11: text = projectile->seeker ? "lock" : ""; break;
    case 22: text = yesNo(gun.gun_lootable); break;
    case 23: text = orEmpty(gun.nickname); break;
    case 1: case 9: case 12: case 14: case 15: case 21:
        text = formatInt(static_cast<int32_t>(sortNumber(column, row)));
        break;
    case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 13:
    case 16: case 17: case 18: case 19: case 20:
        text = format2(sortNumber(column, row));
        break;
    }
    return true;
}

double CFLMissileLst::sortNumber(int column, const void* row)
{
    const auto& gun = *static_cast<const GunRec*>(row);
    const MunitionRec* p = gun.projectile;
    const MotorRec* motor = p ? p->motor : nullptr;
    const ExplosionRec* explosion = p ? p->explosion : nullptr;
    switch (column) {
    case 1: return gun.gun_class;
    case 3: return gun.price;
    case 4: return gun.toughness;
    case 5: return explosion ? explosion->hull_damage : p ? p->hull_damage : 0;
    case 6: return explosion ? explosion->energy_damage : p ? p->energy_damage : 0;
    case 7: return gun.power_usage;
    case 8: return gun.refire_delay;
    case 9: return p ? p->detonation_dist : 0;
    case 10: return p ? p->lifetime : 0;
    case 12: return p ? p->seeker_range : 0;
    case 13: return gun.muzzle_velocity;
    case 14: return p ? p->seeker_fov_deg : 0;
    case 15: return p ? p->time_to_lock : 0;
    case 16: return motor ? motor->delay : 0;
    case 17: return motor ? motor->accel : 0;
    case 18: return p ? p->max_range : 0;
    case 19: return p ? p->max_speed : 0;
    case 20: return p ? p->max_angular_velocity : 0;
    case 21: return gun.hit_pts;
    }
    return 0;
}

bool CFLMissileLst::Load()
{
    return guarded("CFLMissileLst::Load", [&] {
        fillFrom(store_.guns, [](const GunRec& g) { return g.projectile && g.projectile->motor; });
    });
}
