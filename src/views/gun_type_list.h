#pragma once
#include "model/chunk_list.h"
#include "views/table_list.h"

struct WeaponTypeRec;
struct ShieldModRec;

// One row of the gun modifiers list: a weapon type and one of its shield modifiers.
struct GunModifierRow {
    const WeaponTypeRec* weapon_type;
    const ShieldModRec* modifier;
};

// The damage modifiers of one weapon type against each shield type.
class CFLGunTypeLst : public CFLRecordLst<GunModifierRow> {
public:
    // The columns in the order shown; the table, the cell texts and the sort values use the names.
    enum Column : int {
        Technology,
        ShieldType,
        Modifier,
    };

    CFLGunTypeLst(CGameData& store, INameSource& names);
    using CFLTableLst::Load; // the view's Load fills nothing here
    // Replaces the rows with the weapon type's modifiers; no weapon type changes nothing.
    bool Load(const WeaponTypeRec* weaponType);
    // A gun shows its projectile's weapon type.
    void fillFor(const SourceRecord& source) override;

protected:
    bool columnText(int column, const GunModifierRow& row, std::string& text) override;
    double sortValue(int column, const GunModifierRow& row) override;

private:
    // Rows live here, reused by every fill.
    CChunkPool<GunModifierRow> rowPool_{256};
    CChunkList<GunModifierRow> rowList_;
};
