/*
 * Lists the bases that sell a reputation hack for one faction, with the probability of each. A
 * selected record reaches fillFor, which passes its faction to LoadFaction; that replaces the rows
 * with the faction's rep_hacks. Links and infocards both come from the row's base, which may be
 * null.
 */
#include "views/rep_hack_list.h"

#include "model/game_data.h"
#include "views/infocard_ids.h"
#include "views/list_texts.h"

namespace {

using enum CFLRepHackLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Base Selling Rep Hack", Align::Left, 150),
    textColumn(Owner, "Owner - Faction*", Align::Left, 220),
    textColumn(System, "System", Align::Left, 120),
    floatColumn(Probability, "Probability %", Align::Right, 80),
};
// Holds the table to the enum's order, because columnText and sortValue go by the enum.
static_assert(inColumnOrder(kColumns, CFLRepHackLst::Probability));

} // namespace

CFLRepHackLst::CFLRepHackLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLRepHackLst")
{
}

bool CFLRepHackLst::columnText(int column, const RepHackRec& hack, std::string& text)
{
    const BaseRec* base = hack.base;
    // Owner and System write nothing without a base, so the text has to start out empty.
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

double CFLRepHackLst::sortValue(int column, const RepHackRec& row)
{
    // Probability is the only numeric column; the text columns get 0.
    return column == Probability ? row.probability : 0;
}

bool CFLRepHackLst::LoadFaction(const FactionRec* faction)
{
    return guarded("CFLRepHackLst::LoadFaction", [&] {
        DeleteAllItems();
        if (faction)
            for (const RepHackRec* hack : faction->rep_hacks)
                if (hack)
                    insertRecord(*hack);
        SortItems();
    });
}

void CFLRepHackLst::fillFor(const SourceRecord& source)
{
    // The result is null when source holds another kind of record; LoadFaction then gets null and
    // just empties the list.
    const auto* faction = std::get_if<const FactionRec*>(&source);
    LoadFaction(faction ? *faction : nullptr);
}

const void* CFLRepHackLst::linkedRecord(std::size_t row) const { return record(row).base; }

std::optional<std::vector<uint32_t>> CFLRepHackLst::rowInfocards(std::size_t row) const
{
    const BaseRec* base = record(row).base;
    return base ? std::optional(baseInfocardIds(*base)) : std::nullopt;
}
