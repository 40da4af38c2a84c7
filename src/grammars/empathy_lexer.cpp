/*
 * Carries out the rules matched in the empathy text, writing into factions that are already in the
 * store. A section header clears the current faction, a group line selects one and indexes its
 * reputations, and the event and rate lines then fill in numbers. The faction map must therefore
 * be filled before this lexer runs.
 */
#include "grammars/empathy_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CEmpathyLexer::kGrammar{&CEmpathyLexer::match, &CEmpathyLexer::conditionAfter};

// Rules other than headers leave the state as it is, so a section lasts until the next header.
int CEmpathyLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case RepChangeEffectsHeader: return InEffects;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CEmpathyLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case RepChangeEffectsHeader:
        faction_ = nullptr;
        break;
    case OtherHeader:
        break;
    case Group:
        selectGroup();
        break;
    case ObjectDestruction:
        readEvent(&FactionRec::object_destruction);
        break;
    case RandomMissionSuccess:
        readEvent(&FactionRec::random_mission_success);
        break;
    case RandomMissionFailure:
        readEvent(&FactionRec::random_mission_failure);
        break;
    case RandomMissionAbortion:
        readEvent(&FactionRec::random_mission_abortion);
        break;
    case EmpathyRate:
        readEmpathyRate();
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
    // Emptied first, or pairs of the previous faction would still be found. The map points into
    // the faction's own reps, so a rate written through it lands in the record.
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
    // The word scan returns where it stopped. For "x_grp, 0.25" the comma and the space are
    // passed, and parseFloat starts at the 0.
    while (*p == ',' || *p == ' ' || *p == '\t')
        ++p;
    // Only a pair with a reputation keeps an empathy rate.
    if (FactionRepRec** rep = reps_.lookup(other_)) {
        rep_ = *rep;
        parseFloat(p, rep_->empathy_rate);
    }
}
