/*
 * Fills a table with one row per loadout and works out its cells on demand. Load has the store
 * prepare its fleet data and then fills the rows. columnText words a cell and takes its plain
 * numbers from sortValue, so what is shown and what is sorted agree. Both of them, and the HTML
 * that rowPaneText builds for one row, draw on loadoutFigures, which is called afresh at each use
 * instead of being kept.
 */
#include "views/loadout_list.h"

#include "model/game_data.h"
#include "views/balance_figures.h"
#include "views/list_texts.h"
#include "views/loadout_figures.h"

namespace {

using enum CFLLoadoutLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Loadout", Align::Left, 200),
    textColumn(Archetype, "Archetype", Align::Left, 140),
    textColumn(Kind, "Kind", Align::Left, 50),
    intColumn(Items, "Items", Align::Right, 45),
    intColumn(Guns, "Guns", Align::Right, 45),
    floatColumn(HullDps, "Hull DPS", Align::Right, 70),
    floatColumn(ShieldDps, "Shield DPS", Align::Right, 75),
    floatColumn(EnergyPerSecond, "Energy/s", Align::Right, 65),
    intColumn(Power, "Power", Align::Right, 60),
    intColumn(Charge, "Charge", Align::Right, 60),
    floatColumn(Sustain, "Sustain", Align::Right, 60),
    intColumn(UsedBy, "Used By", Align::Right, 60),
};
// Cells are chosen by the enum's numbers, so the table must list its columns in the enum's order,
// up to the last one named here.
static_assert(inColumnOrder(kColumns, CFLLoadoutLst::UsedBy));

// A ship's loadout names the ship; one without an archetype is for nothing in particular.
const char* kindOf(const CGameData& store, const LoadoutRec& loadout)
{
    if (!loadout.archetype || !*loadout.archetype)
        return "none";
    // The answer is found by elimination: an archetype that is missing from the goods, or is a
    // good of another kind, counts as "solar".
    const EquipmentRec* good = store.goods.get(loadout.archetype);
    return good && good->kind == KIND_SHIP ? "ship" : "solar";
}

} // namespace

CFLLoadoutLst::CFLLoadoutLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLLoadoutLst") {}

bool CFLLoadoutLst::columnText(int column, const LoadoutRec& loadout, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Name: text = orEmpty(loadout.nickname); break;
    case Archetype: text = orEmpty(loadout.archetype); break;
    case Kind: text = kindOf(store_, loadout); break;
    case Items:
    case Guns:
    case UsedBy: text = formatInt(static_cast<int32_t>(sortValue(column, loadout))); break;
    case HullDps:
    case ShieldDps:
    case EnergyPerSecond: text = format2(sortValue(column, loadout)); break;
    case Power:
    case Charge: {
        const LoadoutFigures figures = loadoutFigures(loadout);
        // A loadout without a power plant shows a blank here, while sortValue gives 0, so it sorts
        // together with a plant whose figure is 0.
        text = figures.power ? formatInt(column == Power ? figures.power->capacity : figures.power->charge_rate) : "";
        break;
    }
    case Sustain: text = sustainText(loadoutFigures(loadout)); break;
    }
    return true;
}

double CFLLoadoutLst::sortValue(int column, const LoadoutRec& loadout)
{
    // The use counts stand in the record itself, so this column is answered before the figures are
    // worked out. The cast comes before the addition, so the sum is made in double: 3 and 2 give
    // 5.0.
    if (column == UsedBy)
        return static_cast<double>(loadout.npc_uses) + loadout.solar_uses;
    const LoadoutFigures figures = loadoutFigures(loadout);
    switch (column) {
    case Items: return figures.items;
    case Guns: return figures.guns;
    case HullDps: return figures.hullDps;
    case ShieldDps: return figures.shieldDps;
    case EnergyPerSecond: return figures.energyPerSecond;
    case Power: return figures.power ? figures.power->capacity : 0;
    case Charge: return figures.power ? figures.power->charge_rate : 0;
    case Sustain: return figures.sustain.value_or(0);
    }
    return 0;
}

std::optional<std::string> CFLLoadoutLst::rowPaneText(std::size_t row) const
{
    const LoadoutRec& loadout = record(row);
    const LoadoutFigures figures = loadoutFigures(loadout);
    // Nicknames are letters, digits and _.-():, nothing that HTML would read as markup.
    std::string html = "<p><b>" + std::string(orEmpty(loadout.nickname)) + "</b></p>";
    html += "<p>Guns: " + formatInt(figures.guns) + ", Hull DPS " + format2(figures.hullDps) + ", Shield DPS " +
            format2(figures.shieldDps) + ", Energy/s " + format2(figures.energyPerSecond) + "</p>";
    // The lines below read the plant through its pointer, so a loadout without one must end here.
    if (!figures.power)
        return html + "<p>Power plant: none</p>";
    html += "<p>Power plant " + std::string(orEmpty(figures.power->nickname)) + ": capacity " +
            formatInt(figures.power->capacity) + ", charge " + formatInt(figures.power->charge_rate) + "/s</p>";
    // The continuous case is worded apart so that no " s" follows it.
    html += figures.continuous ? std::string("<p>Sustain: continuous</p>")
                               : "<p>Sustain: " + sustainText(figures) + " s</p>";
    return html;
}

bool CFLLoadoutLst::Load()
{
    return guarded("CFLLoadoutLst::Load", [&] {
        // This must come before the fill, which reads the loadouts as they stand at that moment.
        store_.ensureFleet();
        fillFrom(store_.loadouts);
    });
}
