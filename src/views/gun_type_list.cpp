/*
 * Shows one weapon type's modifiers against shield types. The rows are not records of the store:
 * Load builds each as a pair of pointers in the list's own pool. fillFor gets from a selected gun
 * to its projectile's weapon type and calls Load, or empties the list when that path breaks off.
 */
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
    : CFLRecordLst(store, names, kColumns, "CFLGunTypeLst")
{
}

bool CFLGunTypeLst::columnText(int column, const GunModifierRow& pair, std::string& text)
{
    switch (static_cast<Column>(column)) {
    // Neither pointer of a pair is null, since Load returns early without a weapon type and takes
    // the address of an existing modifier. The shield type may be missing.
    case Technology: text = orEmpty(pair.weapon_type->nickname); break;
    case ShieldType: text = pair.modifier->shield_type ? orEmpty(pair.modifier->shield_type->name) : ""; break;
    case Modifier: text = format2(pair.modifier->modifier); break;
    }
    return true;
}

double CFLGunTypeLst::sortValue(int column, const GunModifierRow& row)
{
    return column == Modifier ? row.modifier->modifier : 0;
}

bool CFLGunTypeLst::Load(const WeaponTypeRec* weaponType)
{
    if (!weaponType)
        return true;
    return guarded("CFLGunTypeLst::Load", [&] {
        // The rows are removed before the pool is rewound, because the new pairs reuse the storage
        // of the old ones.
        DeleteAllItems();
        rowList_.reset();
        rowPool_.rewind();
        // Taken by reference: the pair keeps the modifier's address, so the weapon type's list
        // must stay in place while the rows are shown.
        for (const ShieldModRec& modifier : weaponType->shield_mods) {
            GunModifierRow* pair = rowPool_.appendTo(rowList_);
            *pair = {weaponType, &modifier};
            insertRecordAlways(*pair);
        }
        SortItems();
    });
}

void CFLGunTypeLst::fillFor(const SourceRecord& source)
{
    const auto* gun = std::get_if<const GunRec*>(&source);
    const MunitionRec* projectile = gun ? (*gun)->projectile : nullptr;
    if (projectile && projectile->weapon_type)
        Load(projectile->weapon_type);
    else
        DeleteAllItems();
}
