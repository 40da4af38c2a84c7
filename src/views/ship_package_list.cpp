/*
 * Lists the equipment lines in one ship's package. A selection arrives through fillFor, which
 * narrows it to a ship and hands it to LoadBase to rebuild the rows. The rows refer to the
 * package's own line records, and linkedRecord and sourceOf follow a line's item pointer from
 * there.
 */
#include "views/ship_package_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"
#include "views/loadout_figures.h"

namespace {

using enum CFLShipPackageLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Item, "Item", Align::Left, 180),
    textColumn(Hardpoint, "Hardpoint", Align::Left, 110),
    intColumn(Count, "Count", Align::Right, 50),
    textColumn(Nickname, "Nickname", Align::Left, 160),
};
static_assert(inColumnOrder(kColumns, CFLShipPackageLst::Nickname));

} // namespace

CFLShipPackageLst::CFLShipPackageLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLShipPackageLst")
{
}

bool CFLShipPackageLst::columnText(int column, const EquipLineRec& line, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Item: return equipItemName(names_, line, text);
    case Hardpoint: text = orEmpty(line.hardpoint); break;
    case Count: text = formatInt(line.count); break;
    case Nickname: text = orEmpty(line.nickname); break;
    }
    return true;
}

double CFLShipPackageLst::sortValue(int column, const EquipLineRec& line) { return column == Count ? line.count : 0; }

void CFLShipPackageLst::LoadBase(const ShipRec* ship)
{
    guarded("CFLShipPackageLst::LoadBase", [&] {
        DeleteAllItems();
        // The list is already cleared here, so a null ship or one without a package leaves it
        // empty instead of showing the last ship's lines.
        if (!ship || !ship->package)
            return;
        store_.ensureFleet();
        for (const EquipLineRec& line : ship->package->lines)
            insertRecord(line);
        SortItems();
    });
}

void CFLShipPackageLst::fillFor(const SourceRecord& source)
{
    // get_if gives null when the selection is another kind of record, and LoadBase then just
    // empties the list.
    const auto* ship = std::get_if<const ShipRec*>(&source);
    LoadBase(ship ? *ship : nullptr);
}

const void* CFLShipPackageLst::linkedRecord(std::size_t row) const { return record(row).item; }

// The base version would return an empty source, as an equipment line is not one of the
// SourceRecord types. The line's item stands in for it, if there is one.
SourceRecord CFLShipPackageLst::sourceOf(std::size_t row) const
{
    const EquipmentRec* item = record(row).item;
    return item ? sourceOfGood(*item) : SourceRecord();
}
