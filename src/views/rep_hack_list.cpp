#include "views/rep_hack_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLRepHackLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Base Selling Rep Hack", Align::Left, 150),
    textColumn(Owner, "Owner - Faction*", Align::Left, 220),
    textColumn(System, "System", Align::Left, 120),
    floatColumn(Probability, "Probability %", Align::Right, 80),
};
static_assert(inColumnOrder(kColumns, CFLRepHackLst::Probability));

} // namespace

CFLRepHackLst::CFLRepHackLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLRepHackLst")
{
}

bool CFLRepHackLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& hack = *static_cast<const RepHackRec*>(row);
    const BaseRec* base = hack.base;
    text.clear();
    switch (static_cast<Column>(column)) {
    case Name: return base && displayName(names_, base->strid_name, base->nickname, text);
    case Owner:
        if (base)
            ownerText(names_, *base, text);
        break;
    case System:
        if (base)
            systemName(names_, *base, text);
        break;
    case Probability: text = format2(hack.probability); break;
    }
    return true;
}

double CFLRepHackLst::sortNumber(int column, const void* row)
{
    return column == Probability ? static_cast<const RepHackRec*>(row)->probability : 0;
}

bool CFLRepHackLst::LoadFaction(const FactionRec* faction)
{
    return guarded("CFLRepHackLst::LoadFaction", [&] {
        DeleteAllItems();
        if (faction)
            for (const RepHackRec* hack : faction->rep_hacks)
                if (hack)
                    insertRow(hack);
        SortItems();
    });
}
