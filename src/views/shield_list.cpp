#include "views/shield_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Shield", Align::Left, 150),
    intColumn("Class", Align::Right, 60),
    textColumn("Type", Align::Left, 90),
    floatColumn("Toughness", Align::Right, 75),
    intColumn("Regeneration Rate", Align::Right, 100),
    intColumn("Capacity", Align::Right, 75),
    intColumn("Off Rebuild Time", Align::Right, 95),
    intColumn("Rebuild Power Draw", Align::Right, 110),
    intColumn("Constant Power Draw", Align::Right, 115),
    intColumn("Hit Pts", Align::Right, 55),
    textColumn("Lootable", Align::Left, 60),
    textColumn("Nickname", Align::Left, 140),
};

} // namespace

CFLShieldLst::CFLShieldLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLShieldLst")
{
}

bool CFLShieldLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& shield = *static_cast<const ShieldRec*>(row);
    switch (column) {
    case 0: return displayName(names_, shield.ids_name, shield.nickname, text);
    case 2: text = shield.shield_type ? orEmpty(shield.shield_type->name) : ""; break;
    case 3: text = format2(shield.toughness); break;
    case 1: case 4: case 5: case 6: case 7: case 8: case 9:
        text = formatInt(static_cast<int32_t>(sortNumber(column, row)));
        break;
    case 10: text = yesNo(shield.lootable); break;
    case 11: text = orEmpty(shield.nickname); break;
    }
    return true;
}

double CFLShieldLst::sortNumber(int column, const void* row)
{
    const auto& shield = *static_cast<const ShieldRec*>(row);
    switch (column) {
    case 1: return shield.shield_class;
    case 3: return shield.toughness;
    case 4: return shield.regeneration_rate;
    case 5: return shield.max_capacity;
    case 6: return shield.offline_rebuild_time;
    case 7: return shield.rebuild_power_draw;
    case 8: return shield.constant_power_draw;
    case 9: return shield.hit_pts;
    }
    return 0;
}

bool CFLShieldLst::Load()
{
    return guarded("CFLShieldLst::LoadBase", [&] { fillFrom(store_.shields); });
}
