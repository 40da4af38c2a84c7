/*
 * Lists the guns whose projectile has a motor, with their own data and five extra columns of
 * computed gun figures. Load picks the guns, columnText words a cell and sortValue gives its
 * number. The extra columns go through figure, which asks sortValue for the damage per shot and
 * passes it to gunFigures. sortValue in turn calls figure for those extra columns, so the two call
 * each other, but only one level deep.
 */
#include "views/missile_list.h"

#include "model/game_data.h"
#include "views/balance_figures.h"
#include "views/list_texts.h"

namespace {

using enum CFLMissileLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Gun", Align::Left, 200),
    intColumn(Class, "Class", Align::Right, 40),
    textColumn(Type, "Type", Align::Left, 50),
    floatColumn(Price, "Price", Align::Right, 100),
    floatColumn(Toughness, "Toughness", Align::Right, 65),
    floatColumn(HullDamage, "Hull Dmg", Align::Right, 65),
    floatColumn(ShieldDamage, "Shield Dmg", Align::Right, 68),
    floatColumn(PowerUsage, "Power Usage", Align::Right, 80),
    floatColumn(Refire, "Refire", Align::Right, 40),
    intColumn(DetonationDistance, "Detonation Distance", Align::Right, 110),
    floatColumn(Lifetime, "Lifetime", Align::Right, 60),
    textColumn(Seeker, "Seeker", Align::Right, 50),
    intColumn(SeekerRange, "Seeker Range", Align::Right, 85),
    floatColumn(MuzzleSpeed, "Muzzle Speed", Align::Right, 85),
    intColumn(SeekerFov, "Seeker Forward Degree", Align::Right, 120),
    intColumn(TimeToLock, "Time to Lock", Align::Right, 75),
    floatColumn(MotorDelay, "Motor Delay", Align::Right, 70),
    floatColumn(MotorAcceleration, "Motor Acceleration", Align::Right, 105),
    floatColumn(MaxRange, "Max Range", Align::Right, 70),
    floatColumn(MaxSpeed, "Max Speed", Align::Right, 70),
    floatColumn(MaxAngularVelocity, "Max Angular Velocity", Align::Right, 120),
    intColumn(HitPts, "Hit Pts", Align::Right, 55),
    textColumn(Lootable, "Lootable", Align::Left, 60),
    textColumn(Nickname, "Nickname", Align::Left, 150),
};
// The check stops at Nickname because the columns after it are in a table of their own,
// kExtraColumns.
static_assert(inColumnOrder(kColumns, CFLMissileLst::Nickname));
// HullDps is the first extra column. figure passes the same start to gunFigure, so the two places
// must change together if another column is put first.
constexpr auto kExtraColumns = gunFigureColumns(HullDps);

const char* missileType(uint32_t type)
{
    // A type other than these three gives an empty cell, not an error.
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
    case HullDamage:
    case ShieldDamage:
    case DetonationDistance:
    case Lifetime:
    case Seeker:
    case SeekerRange:
    case SeekerFov:
    case TimeToLock:
    case MaxRange:
    case MaxSpeed:
    case MaxAngularVelocity:
        // The pointer itself is the answer: null reads as false and blanks the cell.
        return projectile;
    // The motor is one link further on, so both links are tested, the projectile first because the
    // motor is read through it.
    case MotorDelay:
    case MotorAcceleration:
        return projectile && projectile->motor;
    }
    return true;
}

} // namespace

CFLMissileLst::CFLMissileLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLMissileLst", kExtraColumns)
{
}

bool CFLMissileLst::columnText(int column, const GunRec& gun, std::string& text)
{
    const MunitionRec* projectile = gun.projectile;
    // This must stay ahead of the switch: the Seeker case reads the projectile without a test of
    // its own. A missing link gives a blank cell, where sortValue would give a misleading 0.
    if (!hasLinkedRecord(column, projectile)) {
        text.clear();
        return true;
    }
    switch (static_cast<Column>(column)) {
    case Name: return displayName(names_, gun.ids_name, gun.nickname, text);
    case Type: text = missileType(gun.type); break;
    // Any non-zero seeker value shows as "lock"; the value itself is not told apart.
    case Seeker: text = projectile->seeker ? "lock" : ""; break;
    case Lootable: text = yesNo(gun.gun_lootable); break;
    case Nickname: text = orEmpty(gun.nickname); break;
    case Class:
    case DetonationDistance:
    case SeekerRange:
    case SeekerFov:
    case TimeToLock:
    case HitPts:
        // These columns show whole numbers, so a fraction in the sort value would be cut off.
        text = formatInt(static_cast<int32_t>(sortValue(column, gun)));
        break;
    case Price:
    case Toughness:
    case HullDamage:
    case ShieldDamage:
    case PowerUsage:
    case Refire:
    case Lifetime:
    case MuzzleSpeed:
    case MotorDelay:
    case MotorAcceleration:
    case MaxRange:
    case MaxSpeed:
    case MaxAngularVelocity:
        text = format2(sortValue(column, gun));
        break;
    case HullDps:
    case ShieldDps:
    case EnergyPerSecond:
    case HullDamagePerEnergy:
    // figure is called directly and not through sortValue, which would turn a missing value into 0
    // and lose the blank cell.
    case Range: text = figureText(figure(column, gun)); break;
    }
    return true;
}

// The damage the list shows, per shot: that of the explosion, else of the projectile.
std::optional<double> CFLMissileLst::figure(int column, const GunRec& gun)
{
    std::optional<double> hull;
    std::optional<double> shield;
    if (gun.projectile) {
        // Asking sortValue for these two columns cannot loop back here, as their cases read the
        // records only. Without a projectile both values stay empty, which tells gunFigures that
        // the damage is unknown and not zero.
        hull = sortValue(HullDamage, gun);
        shield = sortValue(ShieldDamage, gun);
    }
    return gunFigure(gunFigures(gun, hull, shield), HullDps, column);
}

double CFLMissileLst::sortValue(int column, const GunRec& gun)
{
    const MunitionRec* p = gun.projectile;
    const MotorRec* motor = p ? p->motor : nullptr;
    const ExplosionRec* explosion = p ? p->explosion : nullptr;
    switch (column) {
    case Class: return gun.gun_class;
    case Price: return gun.price;
    case Toughness: return gun.toughness;
    // An explosion wins by being there, whatever its size: with 500 in the explosion and 20 in the
    // projectile the result is 500, and with 0 in the explosion it is 0.
    case HullDamage: return explosion ? explosion->hull_damage : p ? p->hull_damage
                                                                   : 0;
    case ShieldDamage: return explosion ? explosion->energy_damage : p ? p->energy_damage
                                                                       : 0;
    case PowerUsage: return gun.power_usage;
    case Refire: return gun.refire_delay;
    case DetonationDistance: return p ? p->detonation_dist : 0;
    case Lifetime: return p ? p->lifetime : 0;
    case SeekerRange: return p ? p->seeker_range : 0;
    case MuzzleSpeed: return gun.muzzle_velocity;
    case SeekerFov: return p ? p->seeker_fov_deg : 0;
    case TimeToLock: return p ? p->time_to_lock : 0;
    case MotorDelay: return motor ? motor->delay : 0;
    case MotorAcceleration: return motor ? motor->accel : 0;
    case MaxRange: return p ? p->max_range : 0;
    case MaxSpeed: return p ? p->max_speed : 0;
    case MaxAngularVelocity: return p ? p->max_angular_velocity : 0;
    case HitPts: return gun.hit_pts;
    case HullDps:
    case ShieldDps:
    case EnergyPerSecond:
    case HullDamagePerEnergy:
    // A blank figure sorts as 0.
    case Range: return figure(column, gun).value_or(0);
    }
    return 0;
}

bool CFLMissileLst::Load()
{
    return guarded("CFLMissileLst::Load", [&] {
        // The projectile is tested first, since the motor is read through it.
        fillFrom(store_.guns, [](const GunRec& g) { return g.projectile && g.projectile->motor; });
    });
}
