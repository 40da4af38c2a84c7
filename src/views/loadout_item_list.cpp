/*
 * Lists the equipment lines of one loadout, for a selected loadout or for the NPC ship that
 * carries it. fillFor finds the loadout in the selection and LoadBase replaces the rows and sorts
 * them. Cell texts and sort values both take their firepower from lineFigures, so the order
 * follows unrounded figures while the cells show formatted ones. A row's item, when it has a
 * record, leads on to its infocards and to the list it can be opened in.
 */
#include "views/loadout_item_list.h"

#include "model/game_data.h"
#include "views/balance_figures.h"
#include "views/list_texts.h"
#include "views/loadout_figures.h"

namespace {

using enum CFLLoadoutItemLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Hardpoint, "Hardpoint", Align::Left, 110),
    textColumn(Item, "Item", Align::Left, 160),
    textColumn(Name, "Name", Align::Left, 160),
    textColumn(Kind, "Kind", Align::Left, 60),
    floatColumn(HullDps, "Hull DPS", Align::Right, 70),
    floatColumn(ShieldDps, "Shield DPS", Align::Right, 75),
    floatColumn(EnergyPerSecond, "Energy/s", Align::Right, 65),
    intColumn(Count, "Count", Align::Right, 50),
};
// Column numbers are cast straight to the enum in columnText, so the table must keep the enum's
// order.
static_assert(inColumnOrder(kColumns, CFLLoadoutItemLst::Count));

// Works out all three figures of the line and picks one; any other column gives nothing.
std::optional<double> figureOf(int column, const EquipLineRec& line)
{
    const LineFigures figures = lineFigures(line);
    switch (column) {
    case HullDps: return figures.hullDps;
    case ShieldDps: return figures.shieldDps;
    case EnergyPerSecond: return figures.energyPerSecond;
    }
    return std::nullopt;
}

} // namespace

CFLLoadoutItemLst::CFLLoadoutItemLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLLoadoutItemLst")
{
}

bool CFLLoadoutItemLst::columnText(int column, const EquipLineRec& line, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Hardpoint: text = orEmpty(line.hardpoint); break;
    case Item: text = orEmpty(line.nickname); break;
    case Name: equipItemName(names_, line, text); break;
    case Kind: text = equipKindName(line); break;
    case HullDps:
    case ShieldDps:
    case EnergyPerSecond: text = figureText(figureOf(column, line)); break;
    case Count: text = formatInt(line.count); break;
    }
    return true;
}

double CFLLoadoutItemLst::sortValue(int column, const EquipLineRec& line)
{
    if (column == Count)
        return line.count;
    // A line without the figure, such as cargo or a shield, sorts level with a real 0.
    return figureOf(column, line).value_or(0);
}

void CFLLoadoutItemLst::LoadBase(const LoadoutRec* loadout)
{
    guarded("CFLLoadoutItemLst::LoadBase", [&] {
        // Clearing comes before the null check, so a missing loadout leaves the list empty instead
        // of showing the previous rows.
        DeleteAllItems();
        if (!loadout)
            return;
        reserveRows(loadout->items.count());
        // Lines go in whatever their name lookup gives, so equipment without a display name still
        // shows up in the loadout.
        for (const EquipLineRec& line : loadout->items)
            insertRecordAlways(line);
        SortItems();
    });
}

void CFLLoadoutItemLst::fillFor(const SourceRecord& source)
{
    // An NPC ship has no lines of its own here; its loadout pointer may be null, which LoadBase
    // accepts. Any other kind of source empties the list.
    if (const auto* loadout = std::get_if<const LoadoutRec*>(&source))
        LoadBase(*loadout);
    else if (const auto* npc = std::get_if<const NpcShipRec*>(&source))
        LoadBase((*npc)->loadout);
    else
        DeleteAllItems();
}

// Null when the line's nickname matched no record, so there is nothing to open.
const void* CFLLoadoutItemLst::linkedRecord(std::size_t row) const { return record(row).item; }

SourceRecord CFLLoadoutItemLst::sourceOf(std::size_t row) const
{
    // The item must be checked before it is dereferenced; a line without one stands for no source
    // at all.
    const EquipmentRec* item = record(row).item;
    return item ? sourceOfGood(*item) : SourceRecord();
}
