#include "views/gun_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Gun", Align::Left, 200),
    intColumn("Class", Align::Right, 40),
    textColumn("Type", Align::Left, 50),
    textColumn("Technology", Align::Left, 85),
    floatColumn("Price", Align::Right, 100),
    floatColumn("Toughness", Align::Right, 65),
    floatColumn("Hull Dmg", Align::Right, 65),
    floatColumn("Shield Dmg", Align::Right, 68),
    floatColumn("Power Usage", Align::Right, 80),
    floatColumn("Refire", Align::Right, 40),
    floatColumn("Speed", Align::Right, 50),
    intColumn("Hit Pts", Align::Right, 55),
    textColumn("Lootable", Align::Left, 60),
    textColumn("Nickname", Align::Left, 150),
};

// The damage shown: a projectile with a motor and an explosion does the explosion's damage.
const ExplosionRec* shownExplosion(const MunitionRec& projectile)
{
    return projectile.motor ? projectile.explosion : nullptr;
}

} // namespace

CFLGunLst::CFLGunLst(CGameData& store, INameSource& names) : CFLTableLst(store, names, kColumns, "CFLGunLst") {}

bool CFLGunLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& gun = *static_cast<const GunRec*>(row);
    const MunitionRec* projectile = gun.projectile;
    switch (column) {
    case 0: return displayName(names_, gun.ids_name, gun.nickname, text);
    case 1: text = formatInt(gun.gun_class); break;
    case 2: text = gun.type == 2 ? "turret" : "gun"; break;
    case 3: text = projectile && projectile->weapon_type ? orEmpty(projectile->weapon_type->nickname) : ""; break;
    case 6:
    case 7:
        text.clear();
        if (projectile) {
            const ExplosionRec* explosion = shownExplosion(*projectile);
            if (column == 6)
                text = format2(explosion ? explosion->hull_damage : projectile->hull_damage);
            else
                text = format2(explosion ? explosion->energy_damage : projectile->energy_damage);
        }
        break;
    case 4: case 5: case 8: case 9: case 10: text = format2(sortNumber(column, row)); break;
    case 11: text = formatInt(gun.hit_pts); break;
    case 12: text = yesNo(gun.gun_lootable); break;
    case 13: text = orEmpty(gun.nickname); break;
    }
    return true;
}

double CFLGunLst::sortNumber(int column, const void* row)
{
    const auto& gun = *static_cast<const GunRec*>(row);
    switch (column) {
    case 1: return gun.gun_class;
    case 4: return gun.price;
    case 5: return gun.toughness;
    case 6: return gun.projectile ? gun.projectile->hull_damage : 0;
    case 7: return gun.projectile ? gun.projectile->energy_damage : 0;
    case 8: return gun.power_usage;
    case 9: return gun.refire_delay;
    case 10: return gun.muzzle_velocity;
    case 11: return gun.hit_pts;
    }
    return 0;
}

bool CFLGunLst::Load()
{
    return guarded("CFLGunLst::Load", [&] {
        fillFrom(store_.guns, [](const GunRec& g) { return !g.projectile || !g.projectile->motor; });
    });
}
