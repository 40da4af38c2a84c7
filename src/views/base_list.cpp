#include "views/base_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Base", Align::Left, 150),
    textColumn("Owner - Faction*", Align::Left, 230),
    textColumn("System", Align::Left, 130),
    textColumn("System Nickname", Align::Left, 100),
    textColumn("Base Nickname", Align::Left, 150),
    intColumn("Base Name ID", Align::Right, 85),
    intColumn("Base Info ID", Align::Right, 80),
};

} // namespace

CFLBaseLst::CFLBaseLst(CGameData& store, INameSource& names) : CFLTableLst(store, names, kColumns, "CFLBaseLst") {}

bool CFLBaseLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& base = *static_cast<const BaseRec*>(row);
    switch (column) {
    case 0: return displayName(names_, base.strid_name, base.nickname, text);
    case 1: ownerText(names_, base, text); break;
    case 2: systemName(names_, base, text); break;
    case 3: text = base.system ? orEmpty(base.system->nickname) : ""; break;
    case 4: text = orEmpty(base.nickname); break;
    case 5: text = formatInt(static_cast<int32_t>(base.strid_name)); break;
    case 6: text = formatInt(static_cast<int32_t>(base.ids_info)); break;
    }
    return true;
}

double CFLBaseLst::sortNumber(int column, const void* row)
{
    const auto& base = *static_cast<const BaseRec*>(row);
    return static_cast<int32_t>(column == 5 ? base.strid_name : base.ids_info);
}

bool CFLBaseLst::Load()
{
    return guarded("CFLBaseLst::Load", [&] { fillFrom(store_.bases); });
}
