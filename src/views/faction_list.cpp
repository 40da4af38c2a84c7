/*
 * Lists the store's factions, unfiltered, with four reputation changes for each. Load fills the
 * rows; columnText and sortValue then read the record by column number and hold no state. The four
 * numeric columns format what sortValue returns, so a change to a field there changes both the
 * text and the order.
 */
#include "views/faction_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLFactionLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Faction", Align::Left, 150),
    textColumn(ShortName, "Short Name", Align::Left, 90),
    floatColumn(ObjectDestruction, "Obj. Destruction Rep. Chg.", Align::Right, 140),
    floatColumn(MissionSuccess, "Mission Success Rep. Chg.", Align::Right, 145),
    floatColumn(MissionFailure, "Mission Failure Rep. Chg.", Align::Right, 145),
    floatColumn(MissionAbort, "Mission Abort Rep. Chg.", Align::Right, 130),
    textColumn(Nickname, "Nickname", Align::Left, 120),
};
// The last enumerator is passed along with the table, so a column added at the end has to be named
// here too.
static_assert(inColumnOrder(kColumns, CFLFactionLst::Nickname));

} // namespace

CFLFactionLst::CFLFactionLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLFactionLst")
{
}

bool CFLFactionLst::columnText(int column, const FactionRec& faction, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Name: return displayName(names_, faction.ids_name, faction.nickname, text);
    // Unlike Name, this drops the result of displayName, so the column returns true whatever the
    // lookup gave.
    case ShortName: displayName(names_, faction.ids_short_name, faction.nickname, text); break;
    case ObjectDestruction:
    case MissionSuccess:
    case MissionFailure:
    case MissionAbort: text = format2(sortValue(column, faction)); break;
    case Nickname: text = orEmpty(faction.nickname); break;
    }
    return true;
}

double CFLFactionLst::sortValue(int column, const FactionRec& faction)
{
    switch (column) {
    case ObjectDestruction: return faction.object_destruction;
    case MissionSuccess: return faction.random_mission_success;
    case MissionFailure: return faction.random_mission_failure;
    case MissionAbort: return faction.random_mission_abortion;
    }
    // The three text columns have no number and give 0.
    return 0;
}

bool CFLFactionLst::Load()
{
    return guarded("CFLFactionLst::Load", [&] { fillFrom(store_.factions); });
}
