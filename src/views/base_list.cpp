/*
 * Shows the store's bases as a table list. Load fills the rows from the store inside guarded, and
 * the base class is given kColumns for the layout. columnText makes a cell's text, while sortValue
 * gives the number behind the two ID columns.
 */
#include "views/base_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLBaseLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Base", Align::Left, 150),
    textColumn(Owner, "Owner - Faction*", Align::Left, 230),
    textColumn(System, "System", Align::Left, 130),
    textColumn(SystemNickname, "System Nickname", Align::Left, 100),
    textColumn(Nickname, "Base Nickname", Align::Left, 150),
    intColumn(NameId, "Base Name ID", Align::Right, 85),
    intColumn(InfoId, "Base Info ID", Align::Right, 80),
};
// Checked at compile time, so a change to the enum needs the same change in the table.
static_assert(inColumnOrder(kColumns, CFLBaseLst::InfoId));

} // namespace

CFLBaseLst::CFLBaseLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLBaseLst") {}

bool CFLBaseLst::columnText(int column, const BaseRec& base, std::string& text)
{
    switch (static_cast<Column>(column)) {
    // This column alone returns the helper's own result; the others end in true.
    case Name: return displayName(names_, base.strid_name, base.nickname, text);
    case Owner: ownerText(names_, base, text); break;
    case System: systemName(names_, base, text); break;
    // A base without a system gets a blank cell.
    case SystemNickname: text = base.system ? orEmpty(base.system->nickname) : ""; break;
    case Nickname: text = orEmpty(base.nickname); break;
    case NameId: text = formatInt(static_cast<int32_t>(base.strid_name)); break;
    case InfoId: text = formatInt(static_cast<int32_t>(base.ids_info)); break;
    }
    return true;
}

double CFLBaseLst::sortValue(int column, const BaseRec& base)
{
    // The same signed conversion as in columnText, so the order matches the numbers shown.
    return static_cast<int32_t>(column == NameId ? base.strid_name : base.ids_info);
}

bool CFLBaseLst::Load()
{
    return guarded("CFLBaseLst::Load", [&] { fillFrom(store_.bases); });
}
