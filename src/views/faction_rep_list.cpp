/*
 * Shows how one faction stands with others, one row for each entry in its reps. A selection
 * arrives through fillFor, which picks the faction out of it and hands it to LoadFaction to
 * rebuild the rows. Each row leads on to the faction it names, through linkedRecord and
 * rowInfocards. That faction pointer may be null, and the methods that follow it check for this
 * first.
 */
#include "views/faction_rep_list.h"

#include "model/game_data.h"
#include "views/infocard_ids.h"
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
    : CFLRecordLst(store, names, kColumns, "CFLFactionRepLst")
{
}

bool CFLFactionRepLst::columnText(int column, const FactionRepRec& rep, std::string& text)
{
    const FactionRec* other = rep.faction;
    // Cleared up front because a row without a faction writes no text for Name or Nickname;
    // otherwise the caller's previous text would remain.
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

double CFLFactionRepLst::sortValue(int column, const FactionRepRec& rep)
{
    return column == Reputation ? rep.rep : column == Empathy ? rep.empathy_rate
                                                              : 0;
}

bool CFLFactionRepLst::LoadFaction(const FactionRec* faction)
{
    return guarded("CFLFactionRepLst::LoadFaction", [&] {
        // The old rows go even when faction is null, so a null faction means an empty list and
        // still counts as success.
        DeleteAllItems();
        if (faction)
            for (const FactionRepRec& rep : faction->reps)
                insertRecord(rep);
        SortItems();
    });
}

void CFLFactionRepLst::fillFor(const SourceRecord& source)
{
    // get_if gives null when the selection holds another kind of record; the list is then emptied.
    const auto* faction = std::get_if<const FactionRec*>(&source);
    LoadFaction(faction ? *faction : nullptr);
}

const void* CFLFactionRepLst::linkedRecord(std::size_t row) const { return record(row).faction; }

std::optional<std::vector<uint32_t>> CFLFactionRepLst::rowInfocards(std::size_t row) const
{
    const FactionRec* faction = record(row).faction;
    // No faction gives no value at all, which differs from a list of ids that happens to be empty.
    return faction ? std::optional(factionInfocardIds(*faction)) : std::nullopt;
}
