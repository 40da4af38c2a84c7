#include "grammars/group_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

FactionRec* CGroupLexer::findOrCreateFaction(CGameData& store, std::string_view nickname)
{
    if (FactionRec** found = store.factionMap.lookup(nickname))
        return *found;
    FactionRec* faction = store.factions.append();
    faction->key = store.factions.count();
    faction->nickname = store.arena.copyLower(nickname);
    store.factionMap.set(faction->nickname, faction);
    return faction;
}

void CGroupLexer::action(int rule)
{
    switch (rule) {
    case 1:
        break;
    case 2:
        faction_ = nullptr;
        condition = InGroup;
        break;
    case 3:
        condition = Outside;
        break;
    case 4:
        getWordValue(text, nickname_);
        faction_ = findOrCreateFaction(store_, nickname_);
        break;
    case 5:
        if (faction_)
            getUIntValue(text, faction_->ids_name);
        break;
    case 6:
        if (faction_)
            getUIntValue(text, faction_->ids_info);
        break;
    case 7:
        if (faction_)
            getUIntValue(text, faction_->ids_short_name);
        break;
    case 8:
        addRep();
        break;
    default:
        break;
    }
}

// "rep = value, other": the other faction may be met here first; its ids come with its [Group].
void CGroupLexer::addRep()
{
    if (!faction_)
        return;
    const char* p = getFloatValue(text, rep_);
    while (*p == ',' || *p == ' ' || *p == '\t')
        ++p;
    nickname_.assign(p);
    for (char& c : nickname_)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    FactionRec* other = findOrCreateFaction(store_, nickname_);
    lastRep_ = store_.factionReps.appendTo(faction_->reps);
    lastRep_->faction = other;
    lastRep_->rep = rep_;
}
