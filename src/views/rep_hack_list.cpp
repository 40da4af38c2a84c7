#include "views/rep_hack_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Base Selling Rep Hack", Align::Left, 150),
    textColumn("Owner - Faction*", Align::Left, 220),
    textColumn("System", Align::Left, 120),
    floatColumn("Probability %", Align::Right, 80),
};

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
    switch (column) {
    case 0: return base && displayName(names_, base->strid_name, base->nickname, text);
    case 1: if (base) ownerText(names_, *base, text); break;
    case 2: if (base) systemName(names_, *base, text); break;
    case 3: text = format2(hack.probability); break;
    }
    return true;
}

double CFLRepHackLst::sortNumber(int column, const void* row)
{
    return column == 3 ? static_cast<const RepHackRec*>(row)->probability : 0;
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
