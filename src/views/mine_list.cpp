/*
 * Lists the mine droppers, one row each, with figures gathered from the dropper, its mine and that
 * mine's explosion. Load fills the rows from the store, columnText words a cell and sortValue
 * gives the number behind it. Either link may be null: the cells that depend on it are then blank,
 * while their sort value is 0.
 */
#include "views/mine_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLMineLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Mine", Align::Left, 150),
    floatColumn(Toughness, "Toughness", Align::Right, 75),
    floatColumn(HullDamage, "Hull Dmg", Align::Right, 75),
    floatColumn(ShieldDamage, "Shield Dmg", Align::Right, 75),
    intColumn(TopSpeed, "Top Speed", Align::Right, 65),
    intColumn(DetonationDistance, "Detonation Distance", Align::Right, 110),
    intColumn(SeekDistance, "Seek Distance", Align::Right, 85),
    floatColumn(Refire, "Refire", Align::Right, 55),
    intColumn(Acceleration, "Acceleration", Align::Right, 75),
    floatColumn(LinearDrag, "Linear Drag", Align::Right, 75),
    intColumn(Lifetime, "Lifetime", Align::Right, 55),
    intColumn(OwnerSafe, "Owner Safe", Align::Right, 70),
    intColumn(HitPts, "Hit Pts", Align::Right, 55),
    textColumn(Lootable, "Lootable", Align::Right, 60),
    textColumn(Nickname, "Nickname", Align::Left, 140),
};
// The check names the last enumerator, so a column added after Nickname has to be named here as
// well.
static_assert(inColumnOrder(kColumns, CFLMineLst::Nickname));

const ExplosionRec* explosionOf(const MineDropperRec& dropper)
{
    // Follows both links in one step, so callers test a single pointer: null means no mine or a
    // mine without an explosion.
    return dropper.mine ? dropper.mine->explosion : nullptr;
}

} // namespace

CFLMineLst::CFLMineLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLMineLst") {}

bool CFLMineLst::columnText(int column, const MineDropperRec& dropper, std::string& text)
{
    switch (static_cast<Column>(column)) {
    // Unlike the other cases, this one hands back the result of displayName instead of true.
    case Name: return displayName(names_, dropper.ids_name, dropper.nickname, text);
    case Toughness:
    case Refire: text = format2(sortValue(column, dropper)); break;
    case HullDamage:
    // The test here is on the explosion and not on the mine, as a mine without one still has its
    // speed and distances to show.
    case ShieldDamage: text = explosionOf(dropper) ? format2(sortValue(column, dropper)) : ""; break;
    case LinearDrag: text = dropper.mine ? format2(sortValue(column, dropper)) : ""; break;
    case TopSpeed:
    case DetonationDistance:
    case SeekDistance:
    case Acceleration:
    case Lifetime:
    case OwnerSafe:
        // The cast drops any fraction, so 12.7 would show as 12 while the row still sorts by 12.7.
        text = dropper.mine ? formatInt(static_cast<int32_t>(sortValue(column, dropper))) : "";
        break;
    case HitPts: text = formatInt(dropper.hit_pts); break;
    case Lootable: text = yesNo(dropper.gun_lootable); break;
    case Nickname: text = orEmpty(dropper.nickname); break;
    }
    return true;
}

double CFLMineLst::sortValue(int column, const MineDropperRec& dropper)
{
    // Both pointers are fetched once and tested in each case that reads them, since a dropper may
    // lack either.
    const MineRec* mine = dropper.mine;
    const ExplosionRec* explosion = explosionOf(dropper);
    switch (column) {
    case Toughness: return dropper.toughness;
    case HullDamage: return explosion ? explosion->hull_damage : 0;
    case ShieldDamage: return explosion ? explosion->energy_damage : 0;
    case TopSpeed: return mine ? mine->top_speed : 0;
    case DetonationDistance: return mine ? mine->detonation_dist : 0;
    case SeekDistance: return mine ? mine->seek_dist : 0;
    case Refire: return dropper.refire_delay;
    case Acceleration: return mine ? mine->acceleration : 0;
    case LinearDrag: return mine ? mine->linear_drag : 0;
    case Lifetime: return mine ? mine->lifetime : 0;
    case OwnerSafe: return mine ? mine->owner_safe_time : 0;
    case HitPts: return dropper.hit_pts;
    }
    // Reached by the text columns Name, Lootable and Nickname, which have no number here.
    return 0;
}

bool CFLMineLst::Load()
{
    return guarded("CFLMineLst::LoadBase", [&] { fillFrom(store_.mineDroppers); });
}
