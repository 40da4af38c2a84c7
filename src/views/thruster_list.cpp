#include "views/thruster_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Thruster", Align::Left, 150),
    intColumn("Max Force", Align::Right, 60),
    floatColumn("Power Usage", Align::Right, 90, 1),
    intColumn("Hit Pts", Align::Right, 55),
    textColumn("Lootable", Align::Left, 75),
    textColumn("Nickname", Align::Left, 140),
};

} // namespace

CFLThrusterLst::CFLThrusterLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLThrusterLst")
{
}

bool CFLThrusterLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& thruster = *static_cast<const ThrusterRec*>(row);
    switch (column) {
    case 0: return displayName(names_, thruster.ids_name, thruster.nickname, text);
    case 1: text = formatInt(thruster.max_force); break;
    case 2: text = format2(thruster.power_usage); break;
    case 3: text = formatInt(thruster.hit_pts); break;
    case 4: text = yesNo(thruster.lootable); break;
    case 5: text = orEmpty(thruster.nickname); break;
    }
    return true;
}

double CFLThrusterLst::sortNumber(int column, const void* row)
{
    const auto& thruster = *static_cast<const ThrusterRec*>(row);
    switch (column) {
    case 1: return thruster.max_force;
    case 2: return thruster.power_usage;
    case 3: return thruster.hit_pts;
    }
    return 0;
}

bool CFLThrusterLst::Load()
{
    return guarded("CFLThrusterLst::LoadBase", [&] { fillFrom(store_.thrusters); });
}
