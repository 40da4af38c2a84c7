/*
 * Fills the store with loadouts as lex passes each matched token to action. A header only clears
 * loadout_; the keys after it reach the record through loadout(), so they may come in any order.
 * Equip and cargo lines share readLine and differ only in the cargo flag.
 */
#include "grammars/loadout_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CLoadoutLexer::kGrammar{&CLoadoutLexer::match, &CLoadoutLexer::conditionAfter};

int CLoadoutLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case LoadoutHeader: return InLoadout;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CLoadoutLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
    case OtherHeader:
        break;
    case LoadoutHeader:
        loadout_ = nullptr;
        break;
    case Nickname:
        getWordValue(text, scratch_);
        // scratch_ is overwritten by the next nickname, so the record keeps the arena's copy.
        loadout().nickname = store_.arena.copy(scratch_);
        if (const uint32_t* uses = store_.solarLoadoutUses.lookup(scratch_))
            loadout_->solar_uses = *uses;
        // The later of two loadouts of a nickname owns it, as a start from the cache enters them too.
        store_.loadoutMap.set(loadout_->nickname, loadout_);
        break;
    case Archetype:
        getPooledWordValue(text, store_, loadout().archetype);
        break;
    case Equip:
        readLine(false);
        break;
    case Cargo:
        readLine(true);
        break;
    }
}

LoadoutRec& CLoadoutLexer::loadout()
{
    // Waiting for the first key means a header without keys adds no record. The empty strings
    // stand in for a missing nickname or archetype line.
    if (!loadout_) {
        loadout_ = store_.loadouts.append();
        loadout_->nickname = "";
        loadout_->archetype = "";
    }
    return *loadout_;
}

void CLoadoutLexer::readLine(bool cargo)
{
    EquipLineRec* line = store_.equipLines.appendTo(loadout().items);
    line->cargo = cargo ? 1 : 0;
    getEquipLine(text, length, store_, *line);
}
