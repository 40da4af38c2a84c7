/*
 * Adds factions to NPC ships as the sections are read. An affiliation line looks its faction up
 * and holds it in faction_, and later npc_ship lines add that faction to the ship they name, so
 * factions and NPC ships must be in the store first and affiliation must precede the ships.
 */
#include "grammars/faction_prop_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CFactionPropLexer::kGrammar{&CFactionPropLexer::match, &CFactionPropLexer::conditionAfter};

int CFactionPropLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case PropsHeader: return InProps;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CFactionPropLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
    case OtherHeader:
        break;
    case PropsHeader:
        // Without this reset, ships listed before the affiliation line would go to the previous
        // section's faction.
        faction_ = nullptr;
        break;
    case Affiliation:
        getWordValue(text, scratch_);
        faction_ = store_.factionMap.get(scratch_);
        break;
    case NpcShip:
        addShip();
        break;
    }
}

// A ship listed twice for one faction names it once.
void CFactionPropLexer::addShip()
{
    if (!faction_)
        return;
    getWordValue(text, scratch_);
    NpcShipRec* ship = store_.npcShipMap.get(scratch_);
    if (!ship)
        return;
    for (const FactionRec* listed : ship->factions)
        if (listed == faction_)
            return;
    *store_.npcFactionRefs.appendTo(ship->factions) = faction_;
}
