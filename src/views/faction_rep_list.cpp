#include "views/faction_rep_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLFactionRepLst::Column;

// The titles hold the division sign, in UTF-8.
constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Faction", Align::Left, 150),
    floatColumn(Reputation, "Reputation [-1\xC3\xB7"
                            "1]",
                Align::Right, 95),
    floatColumn(Empathy, "Empathy [-1\xC3\xB7"
                         "1]",
                Align::Right, 85),
    textColumn(Nickname, "Nickname", Align::Left, 120),
};
static_assert(inColumnOrder(kColumns, CFLFactionRepLst::Nickname));

} // namespace

CFLFactionRepLst::CFLFactionRepLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLFactionRepLst")
{
}

bool CFLFactionRepLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& rep = *static_cast<const FactionRepRec*>(row);
    const FactionRec* other = rep.faction;
    text.clear();
    switch (static_cast<Column>(column)) {
    case Name: return other && displayName(names_, other->ids_name, other->nickname, text);
    case Reputation: text = format2(rep.rep); break;
    case Empathy: text = format2(rep.empathy_rate); break;
    case Nickname:
        if (other)
            text = orEmpty(other->nickname);
        break;
    }
    return true;
}

double CFLFactionRepLst::sortNumber(int column, const void* row)
{
    const auto& rep = *static_cast<const FactionRepRec*>(row);
    return column == Reputation ? rep.rep : column == Empathy ? rep.empathy_rate
                                                              : 0;
}

bool CFLFactionRepLst::LoadFaction(const FactionRec* faction)
{
    return guarded("CFLFactionRepLst::LoadFaction", [&] {
        DeleteAllItems();
        if (faction)
            for (const FactionRepRec& rep : faction->reps)
                insertRow(&rep);
        SortItems();
    });
}
