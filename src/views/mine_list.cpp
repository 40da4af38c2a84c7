#include "views/mine_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Mine", Align::Left, 150),
    floatColumn("Toughness", Align::Right, 75),
    floatColumn("Hull Dmg", Align::Right, 75),
    floatColumn("Shield Dmg", Align::Right, 75),
    intColumn("Top Speed", Align::Right, 65),
    intColumn("Detonation Distance", Align::Right, 110),
    intColumn("Seek Distance", Align::Right, 85),
    floatColumn("Refire", Align::Right, 55),
    intColumn("Acceleration", Align::Right, 75),
    floatColumn("Linear Drag", Align::Right, 75),
    intColumn("Lifetime", Align::Right, 55),
    intColumn("Owner Safe", Align::Right, 70),
    intColumn("Hit Pts", Align::Right, 55),
    textColumn("Lootable", Align::Right, 60),
    textColumn("Nickname", Align::Left, 140),
};

const ExplosionRec* explosionOf(const MineDropperRec& dropper)
{
    return dropper.mine ? dropper.mine->explosion : nullptr;
}

} // namespace

CFLMineLst::CFLMineLst(CGameData& store, INameSource& names) : CFLTableLst(store, names, kColumns, "CFLMineLst") {}

bool CFLMineLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& dropper = *static_cast<const MineDropperRec*>(row);
    switch (column) {
    case 0: return displayName(names_, dropper.ids_name, dropper.nickname, text);
    case 1: case 7: text = format2(sortNumber(column, row)); break;
    case 2: case 3: text = explosionOf(dropper) ? format2(sortNumber(column, row)) : ""; break;
    case 9: text = dropper.mine ? format2(sortNumber(column, row)) : ""; break;
    case 4: case 5: case 6: case 8: case 10: case 11:
        text = dropper.mine ? formatInt(static_cast<int32_t>(sortNumber(column, row))) : "";
        break;
    case 12: text = formatInt(dropper.hit_pts); break;
    case 13: text = yesNo(dropper.gun_lootable); break;
    case 14: text = orEmpty(dropper.nickname); break;
    }
    return true;
}

double CFLMineLst::sortNumber(int column, const void* row)
{
    const auto& dropper = *static_cast<const MineDropperRec*>(row);
    const MineRec* mine = dropper.mine;
    const ExplosionRec* explosion = explosionOf(dropper);
    switch (column) {
    case 1: return dropper.toughness;
    case 2: return explosion ? explosion->hull_damage : 0;
    case 3: return explosion ? explosion->energy_damage : 0;
    case 4: return mine ? mine->top_speed : 0;
    case 5: return mine ? mine->detonation_dist : 0;
    case 6: return mine ? mine->seek_dist : 0;
    case 7: return dropper.refire_delay;
    case 8: return mine ? mine->acceleration : 0;
    case 9: return mine ? mine->linear_drag : 0;
    case 10: return mine ? mine->lifetime : 0;
    case 11: return mine ? mine->owner_safe_time : 0;
    case 12: return dropper.hit_pts;
    }
    return 0;
}

bool CFLMineLst::Load()
{
    return guarded("CFLMineLst::LoadBase", [&] { fillFrom(store_.mineDroppers); });
}
