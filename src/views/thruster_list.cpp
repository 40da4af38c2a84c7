/*
 * Shows the store's thruster records as list rows: one table gives each column its title,
 * alignment and width, columnText makes a cell's text and sortValue the number it sorts by. Load
 * fills the list from the store. The table and both switches go by the enum's names, so a new
 * column has to be added to all of them that concern it.
 */
#include "views/thruster_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLThrusterLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Thruster", Align::Left, 150),
    intColumn(MaxForce, "Max Force", Align::Right, 60),
    floatColumn(PowerUsage, "Power Usage", Align::Right, 90, 1),
    intColumn(HitPts, "Hit Pts", Align::Right, 55),
    textColumn(Lootable, "Lootable", Align::Left, 75),
    textColumn(Nickname, "Nickname", Align::Left, 140),
};
// Stops the build when the table's order strays from the enum, whose values are the column numbers
// the switches below are given.
static_assert(inColumnOrder(kColumns, CFLThrusterLst::Nickname));

} // namespace

CFLThrusterLst::CFLThrusterLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLThrusterLst")
{
}

bool CFLThrusterLst::columnText(int column, const ThrusterRec& thruster, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Name: return displayName(names_, thruster.ids_name, thruster.nickname, text);
    case MaxForce: text = formatInt(thruster.max_force); break;
    case PowerUsage: text = format2(thruster.power_usage); break;
    case HitPts: text = formatInt(thruster.hit_pts); break;
    case Lootable: text = yesNo(thruster.lootable); break;
    case Nickname: text = orEmpty(thruster.nickname); break;
    }
    return true;
}

double CFLThrusterLst::sortValue(int column, const ThrusterRec& thruster)
{
    // Text columns have no case here and end at 0; the numeric ones give the raw field, not the
    // formatted text.
    switch (column) {
    case MaxForce: return thruster.max_force;
    case PowerUsage: return thruster.power_usage;
    case HitPts: return thruster.hit_pts;
    }
    return 0;
}

bool CFLThrusterLst::Load()
{
    return guarded("CFLThrusterLst::LoadBase", [&] { fillFrom(store_.thrusters); });
}
