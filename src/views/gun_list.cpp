/*
 * Lists the guns whose projectile has no motor, with their stored values and a set of calculated
 * figures in extra columns. Load filters the store's guns; columnText and sortValue then serve
 * both kinds of column from the record. The calculated columns go through figure, which picks the
 * damage per shot and passes it to the shared gun figures. A gun may have no projectile: it stays
 * in the list, with empty technology and damage cells.
 */
#include "views/gun_list.h"

#include "model/game_data.h"
#include "views/balance_figures.h"
#include "views/list_texts.h"

namespace {

using enum CFLGunLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Gun", Align::Left, 200),
    intColumn(Class, "Class", Align::Right, 40),
    textColumn(Type, "Type", Align::Left, 50),
    textColumn(Technology, "Technology", Align::Left, 85),
    floatColumn(Price, "Price", Align::Right, 100),
    floatColumn(Toughness, "Toughness", Align::Right, 65),
    floatColumn(HullDamage, "Hull Dmg", Align::Right, 65),
    floatColumn(ShieldDamage, "Shield Dmg", Align::Right, 68),
    floatColumn(PowerUsage, "Power Usage", Align::Right, 80),
    floatColumn(Refire, "Refire", Align::Right, 40),
    floatColumn(Speed, "Speed", Align::Right, 50),
    intColumn(HitPts, "Hit Pts", Align::Right, 55),
    textColumn(Lootable, "Lootable", Align::Left, 60),
    textColumn(Nickname, "Nickname", Align::Left, 150),
};
static_assert(inColumnOrder(kColumns, CFLGunLst::Nickname));
// The extra columns are numbered from HullDps. figure passes the same start to gunFigure, so the
// two must change together.
constexpr auto kExtraColumns = gunFigureColumns(HullDps);

// The damage shown: a projectile with a motor and an explosion does the explosion's damage.
const ExplosionRec* shownExplosion(const MunitionRec& projectile)
{
    // Null means that the projectile's own damage counts, which also covers a motor without an
    // explosion. For example, with a motor, 10 hull damage on the projectile and 500 on the
    // explosion, 500 is shown; without the motor, 10.
    return projectile.motor ? projectile.explosion : nullptr;
}

} // namespace

CFLGunLst::CFLGunLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLGunLst", kExtraColumns) {}

bool CFLGunLst::columnText(int column, const GunRec& gun, std::string& text)
{
    const MunitionRec* projectile = gun.projectile;
    switch (static_cast<Column>(column)) {
    case Name: return displayName(names_, gun.ids_name, gun.nickname, text);
    case Class: text = formatInt(gun.gun_class); break;
    // Only type 2 is a turret; any other value reads as a gun.
    case Type: text = gun.type == 2 ? "turret" : "gun"; break;
    case Technology: text = projectile && projectile->weapon_type ? orEmpty(projectile->weapon_type->nickname) : ""; break;
    case HullDamage:
    case ShieldDamage:
        // Without a projectile the cell stays empty rather than showing a zero, although sortValue
        // gives 0 for it.
        text.clear();
        if (projectile) {
            const ExplosionRec* explosion = shownExplosion(*projectile);
            if (column == HullDamage)
                text = format2(explosion ? explosion->hull_damage : projectile->hull_damage);
            else
                text = format2(explosion ? explosion->energy_damage : projectile->energy_damage);
        }
        break;
    case Price:
    case Toughness:
    case PowerUsage:
    case Refire:
    case Speed: text = format2(sortValue(column, gun)); break;
    case HitPts: text = formatInt(gun.hit_pts); break;
    case Lootable: text = yesNo(gun.gun_lootable); break;
    case Nickname: text = orEmpty(gun.nickname); break;
    case HullDps:
    case ShieldDps:
    case EnergyPerSecond:
    case HullDamagePerEnergy:
    // The figure may have no value, so it goes to figureText as an optional; sortValue turns a
    // missing one into 0.
    case Range: text = figureText(figure(column, gun)); break;
    }
    return true;
}

// The damage the list shows, per shot: that of the projectile, or of its explosion when it has a motor.
std::optional<double> CFLGunLst::figure(int column, const GunRec& gun)
{
    // Both stay without a value when there is no projectile, which keeps unknown damage apart from
    // a damage of 0.
    std::optional<double> hull;
    std::optional<double> shield;
    if (const MunitionRec* projectile = gun.projectile) {
        const ExplosionRec* explosion = shownExplosion(*projectile);
        hull = explosion ? explosion->hull_damage : projectile->hull_damage;
        shield = explosion ? explosion->energy_damage : projectile->energy_damage;
    }
    // The figures are worked out again on each call, for text and sorting alike, and the column
    // number picks one of them.
    return gunFigure(gunFigures(gun, hull, shield), HullDps, column);
}

double CFLGunLst::sortValue(int column, const GunRec& gun)
{
    switch (column) {
    case Class: return gun.gun_class;
    case Price: return gun.price;
    case Toughness: return gun.toughness;
    // Reads the projectile directly. This agrees with the text because Load keeps out projectiles
    // with a motor, the only ones whose explosion would count.
    case HullDamage: return gun.projectile ? gun.projectile->hull_damage : 0;
    case ShieldDamage: return gun.projectile ? gun.projectile->energy_damage : 0;
    case PowerUsage: return gun.power_usage;
    case Refire: return gun.refire_delay;
    case Speed: return gun.muzzle_velocity;
    case HitPts: return gun.hit_pts;
    case HullDps:
    case ShieldDps:
    case EnergyPerSecond:
    case HullDamagePerEnergy:
    case Range: return figure(column, gun).value_or(0);
    }
    return 0;
}

bool CFLGunLst::Load()
{
    return guarded("CFLGunLst::Load", [&] {
        // The test for a missing projectile comes first: it keeps such guns and guards the read of
        // motor.
        fillFrom(store_.guns, [](const GunRec& g) { return !g.projectile || !g.projectile->motor; });
    });
}
