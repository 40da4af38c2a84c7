/*
 * Builds the factions and their reputations towards each other. Both a [Group] nickname and a rep
 * line go through findOrCreateFaction, so a faction gets one record whichever names it first, and
 * sections may come in any order. faction_ is the current section's faction, and the id and rep
 * keys are skipped until a nickname has set it.
 */
#include "grammars/group_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

FactionRec* CGroupLexer::findOrCreateFaction(CGameData& store, std::string_view nickname)
{
    if (FactionRec** found = store.factionMap.lookup(nickname))
        return *found;
    FactionRec* faction = store.factions.append();
    // Counted after the append, so the first faction gets key 1.
    faction->key = store.factions.count();
    // The map is keyed by the arena copy because the lexer's own buffer is reused for the next
    // name.
    faction->nickname = store.arena.copyLower(nickname);
    store.factionMap.set(faction->nickname, faction);
    return faction;
}

const CLexer::Grammar CGroupLexer::kGrammar{&CGroupLexer::match, &CGroupLexer::conditionAfter};

int CGroupLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case GroupHeader: return InGroup;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CGroupLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case GroupHeader:
        faction_ = nullptr;
        break;
    case OtherHeader:
        break;
    case Nickname:
        getWordValue(text, nickname_);
        faction_ = findOrCreateFaction(store_, nickname_);
        break;
    case IdsName:
        if (faction_)
            getUIntValue(text, faction_->ids_name);
        break;
    case IdsInfo:
        if (faction_)
            getUIntValue(text, faction_->ids_info);
        break;
    case IdsShortName:
        if (faction_)
            getUIntValue(text, faction_->ids_short_name);
        break;
    case Rep:
        addRep();
        break;
    }
}

// "rep = value, other": the other faction may be met here first; its ids come with its [Group].
void CGroupLexer::addRep()
{
    if (!faction_)
        return;
    const char* p = getFloatValue(text, rep_);
    // For "rep = 0.65, li_n_grp" p stands at the comma after the number, and the loop moves it to
    // the "l".
    while (*p == ',' || *p == ' ' || *p == '\t')
        ++p;
    nickname_.assign(p);
    for (char& c : nickname_)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    FactionRec* other = findOrCreateFaction(store_, nickname_);
    // Appended without a search, so two lines for one faction give two entries.
    lastRep_ = store_.factionReps.appendTo(faction_->reps);
    lastRep_->faction = other;
    lastRep_->rep = rep_;
}
