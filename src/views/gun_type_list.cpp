#include "views/gun_type_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLGunTypeLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Technology, "Gun Technology", Align::Left, 100),
    textColumn(ShieldType, "Shield Type", Align::Left, 150),
    floatColumn(Modifier, "Shield Damage Modifier", Align::Right, 125),
};
static_assert(inColumnOrder(kColumns, CFLGunTypeLst::Modifier));

} // namespace

CFLGunTypeLst::CFLGunTypeLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLGunTypeLst")
{
}

bool CFLGunTypeLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& pair = *static_cast<const GunModifierRow*>(row);
    switch (static_cast<Column>(column)) {
    case Technology: text = orEmpty(pair.weapon_type->nickname); break;
    case ShieldType: text = pair.modifier->shield_type ? orEmpty(pair.modifier->shield_type->name) : ""; break;
    case Modifier: text = format2(pair.modifier->modifier); break;
    }
    return true;
}

double CFLGunTypeLst::sortNumber(int column, const void* row)
{
    return column == Modifier ? static_cast<const GunModifierRow*>(row)->modifier->modifier : 0;
}

bool CFLGunTypeLst::Load(const WeaponTypeRec* weaponType)
{
    if (!weaponType)
        return true;
    return guarded("CFLGunTypeLst::Load", [&] {
        DeleteAllItems();
        rowList_.reset();
        rowPool_.rewind();
        for (const ShieldModRec& modifier : weaponType->shield_mods) {
            GunModifierRow* pair = rowPool_.appendTo(rowList_);
            *pair = {weaponType, &modifier};
            insertRowAlways(pair);
        }
        SortItems();
    });
}
