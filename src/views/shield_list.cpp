/*
 * Lists the store's shields. Load fills the rows from the store, columnText writes a cell and
 * sortValue gives the number a column sorts by. The whole-number columns take their text from
 * sortValue, so a new one needs a case in both methods.
 */
#include "views/shield_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLShieldLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Shield", Align::Left, 150),
    intColumn(Class, "Class", Align::Right, 60),
    textColumn(Type, "Type", Align::Left, 90),
    floatColumn(Toughness, "Toughness", Align::Right, 75),
    intColumn(RegenerationRate, "Regeneration Rate", Align::Right, 100),
    intColumn(Capacity, "Capacity", Align::Right, 75),
    intColumn(OffRebuildTime, "Off Rebuild Time", Align::Right, 95),
    intColumn(RebuildPowerDraw, "Rebuild Power Draw", Align::Right, 110),
    intColumn(ConstantPowerDraw, "Constant Power Draw", Align::Right, 115),
    intColumn(HitPts, "Hit Pts", Align::Right, 55),
    textColumn(Lootable, "Lootable", Align::Left, 60),
    textColumn(Nickname, "Nickname", Align::Left, 140),
};
static_assert(inColumnOrder(kColumns, CFLShieldLst::Nickname));

} // namespace

CFLShieldLst::CFLShieldLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLShieldLst")
{
}

bool CFLShieldLst::columnText(int column, const ShieldRec& shield, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Name: return displayName(names_, shield.ids_name, shield.nickname, text);
    // A shield may have no type record; its cell is then empty.
    case Type: text = shield.shield_type ? orEmpty(shield.shield_type->name) : ""; break;
    case Toughness: text = format2(shield.toughness); break;
    case Class:
    case RegenerationRate:
    case Capacity:
    case OffRebuildTime:
    case RebuildPowerDraw:
    case ConstantPowerDraw:
    case HitPts:
        // The cast cuts any fraction towards zero, so 12.9 would show as 12; Toughness is
        // therefore formatted separately above.
        text = formatInt(static_cast<int32_t>(sortValue(column, shield)));
        break;
    case Lootable: text = yesNo(shield.lootable); break;
    case Nickname: text = orEmpty(shield.nickname); break;
    }
    return true;
}

// Name, Type, Lootable and Nickname have no number here and give 0.
double CFLShieldLst::sortValue(int column, const ShieldRec& shield)
{
    switch (column) {
    case Class: return shield.shield_class;
    case Toughness: return shield.toughness;
    case RegenerationRate: return shield.regeneration_rate;
    case Capacity: return shield.max_capacity;
    case OffRebuildTime: return shield.offline_rebuild_time;
    case RebuildPowerDraw: return shield.rebuild_power_draw;
    case ConstantPowerDraw: return shield.constant_power_draw;
    case HitPts: return shield.hit_pts;
    }
    return 0;
}

// The rows are filled from store_.shields inside guarded, and its result goes to the caller.
bool CFLShieldLst::Load()
{
    return guarded("CFLShieldLst::LoadBase", [&] { fillFrom(store_.shields); });
}
