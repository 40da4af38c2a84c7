#include "grammars/empathy_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

void CEmpathyLexer::action(int rule)
{
    switch (rule) {
    case 1:
        break;
    case 2:
        faction_ = nullptr;
        condition = InEffects;
        break;
    case 3:
        condition = Outside;
        break;
    case 4:
        selectGroup();
        break;
    case 5:
        readEvent(&FactionRec::object_destruction);
        break;
    case 6:
        readEvent(&FactionRec::random_mission_success);
        break;
    case 7:
        readEvent(&FactionRec::random_mission_failure);
        break;
    case 8:
        readEvent(&FactionRec::random_mission_abortion);
        break;
    case 9:
        readEmpathyRate();
        break;
    default:
        break;
    }
}

// Empathy only decorates factions the groups files made; an unknown group skips its section.
void CEmpathyLexer::selectGroup()
{
    getWordValue(text, nickname_);
    FactionRec** found = store_.factionMap.lookup(nickname_);
    if (!found) {
        condition = Outside;
        return;
    }
    faction_ = *found;
    reps_.removeAll();
    for (FactionRepRec& rep : faction_->reps)
        reps_.set(rep.faction, &rep);
}

// The event name holds no digit, "-" or ".", so the value scan passes over it.
void CEmpathyLexer::readEvent(float FactionRec::*field)
{
    if (faction_)
        getFloatValue(text, faction_->*field);
}

void CEmpathyLexer::readEmpathyRate()
{
    if (!faction_)
        return;
    const char* p = getWordValue(text, nickname_);
    FactionRec** found = store_.factionMap.lookup(nickname_);
    if (!found)
        return;
    other_ = *found;
    while (*p == ',' || *p == ' ' || *p == '\t')
        ++p;
    // Only a pair with a reputation keeps an empathy rate.
    if (FactionRepRec** rep = reps_.lookup(other_)) {
        rep_ = *rep;
        parseFloat(p, rep_->empathy_rate);
    }
}
