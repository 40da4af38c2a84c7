/*
 * Lists the NPC ships with their level, class, loadout, factions and firepower. Load has the store
 * prepare its fleet data and fills the rows; columnText and sortValue then read the record and,
 * for firepower, the figures of its linked loadout. openedBy says which record a cell leads to.
 * The ship and the loadout may each be null, which gives blank cells and nothing to open.
 */
#include "views/npc_ship_list.h"

#include "model/game_data.h"
#include "views/balance_figures.h"
#include "views/list_texts.h"
#include "views/loadout_figures.h"

namespace {

using enum CFLNpcShipLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Nickname, "Nickname", Align::Left, 180),
    textColumn(Ship, "Ship", Align::Left, 130),
    intColumn(Level, "Level", Align::Right, 45),
    textColumn(Class, "Class", Align::Left, 180),
    textColumn(Loadout, "Loadout", Align::Left, 180),
    textColumn(Factions, "Factions", Align::Left, 180),
    floatColumn(HullDps, "Hull DPS", Align::Right, 70),
    floatColumn(ShieldDps, "Shield DPS", Align::Right, 75),
    floatColumn(Sustain, "Sustain", Align::Right, 60),
};
static_assert(inColumnOrder(kColumns, CFLNpcShipLst::Sustain));

} // namespace

CFLNpcShipLst::CFLNpcShipLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLNpcShipLst") {}

bool CFLNpcShipLst::columnText(int column, const NpcShipRec& npc, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Nickname: text = orEmpty(npc.nickname); break;
    case Ship:
        if (npc.ship)
            displayName(names_, npc.ship->ids_name, npc.ship->nickname, text);
        else
            text.clear();
        break;
    case Level: text = formatInt(npc.level); break;
    case Class: text = orEmpty(npc.npc_class); break;
    // The name comes from the NPC's own record, so it shows even when no loadout is linked to it.
    case Loadout: text = orEmpty(npc.loadout_name); break;
    case Factions:
        text.clear();
        // Joins the nicknames in the order stored; the separator goes in only once there is text
        // before it.
        for (const FactionRec* faction : npc.factions) {
            if (!text.empty())
                text += ", ";
            text += orEmpty(faction->nickname);
        }
        break;
    case HullDps:
    case ShieldDps:
        text = npc.loadout ? format2(sortValue(column, npc)) : "";
        break;
    case Sustain: text = npc.loadout ? sustainText(loadoutFigures(*npc.loadout)) : ""; break;
    }
    return true;
}

double CFLNpcShipLst::sortValue(int column, const NpcShipRec& npc)
{
    // Level is answered first because it needs no loadout; below the next test an NPC without one
    // would sort as 0.
    if (column == Level)
        return npc.level;
    if (!npc.loadout)
        return 0;
    const LoadoutFigures figures = loadoutFigures(*npc.loadout);
    switch (column) {
    case HullDps: return figures.hullDps;
    case ShieldDps: return figures.shieldDps;
    case Sustain: return figures.sustain.value_or(0);
    }
    return 0;
}

bool CFLNpcShipLst::Load()
{
    return guarded("CFLNpcShipLst::Load", [&] {
        // Must precede the fill, so that the NPC ships are ready when the rows are taken.
        store_.ensureFleet();
        fillFrom(store_.npcShips);
    });
}

SourceRecord CFLNpcShipLst::openedBy(std::size_t row, int column) const
{
    const NpcShipRec& npc = record(row);
    // Only the Ship column leads to the ship; a missing ship opens nothing and does not fall back
    // to the loadout.
    if (column == Ship)
        return npc.ship ? SourceRecord(static_cast<const ShipRec*>(npc.ship)) : SourceRecord();
    return npc.loadout ? SourceRecord(static_cast<const LoadoutRec*>(npc.loadout)) : SourceRecord();
}
