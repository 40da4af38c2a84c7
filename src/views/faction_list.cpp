#include "views/faction_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Faction", Align::Left, 150),
    textColumn("Short Name", Align::Left, 90),
    floatColumn("Obj. Destruction Rep. Chg.", Align::Right, 140),
    floatColumn("Mission Success Rep. Chg.", Align::Right, 145),
    floatColumn("Mission Failure Rep. Chg.", Align::Right, 145),
    floatColumn("Mission Abort Rep. Chg.", Align::Right, 130),
    textColumn("Nickname", Align::Left, 120),
};

} // namespace

CFLFactionLst::CFLFactionLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLFactionLst")
{
}

bool CFLFactionLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& faction = *static_cast<const FactionRec*>(row);
    switch (column) {
    case 0: return displayName(names_, faction.ids_name, faction.nickname, text);
    case 1: displayName(names_, faction.ids_short_name, faction.nickname, text); break;
    case 2: case 3: case 4: case 5: text = format2(sortNumber(column, row)); break;
    case 6: text = orEmpty(faction.nickname); break;
    }
    return true;
}

double CFLFactionLst::sortNumber(int column, const void* row)
{
    const auto& faction = *static_cast<const FactionRec*>(row);
    switch (column) {
    case 2: return faction.object_destruction;
    case 3: return faction.random_mission_success;
    case 4: return faction.random_mission_failure;
    case 5: return faction.random_mission_abortion;
    }
    return 0;
}

bool CFLFactionLst::Load()
{
    return guarded("CFLFactionLst::Load", [&] { fillFrom(store_.factions); });
}
