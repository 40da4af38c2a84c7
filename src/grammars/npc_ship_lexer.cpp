/*
 * Builds NPC ship records from the matched lines and links them to loadouts and ships already in
 * the store. A header clears ship_, and the first key after it makes the new record through
 * ship(). Links are looked up as their line is read and are not tried again later.
 */
#include "grammars/npc_ship_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CNpcShipLexer::kGrammar{&CNpcShipLexer::match, &CNpcShipLexer::conditionAfter};

int CNpcShipLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case ShipHeader: return InShip;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CNpcShipLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
    case OtherHeader:
        break;
    case ShipHeader:
        ship_ = nullptr;
        break;
    case Nickname:
        getPooledWordValue(text, store_, ship().nickname);
        // ship_ is not null here, since the ship() call above made the record if there was none.
        store_.npcShipMap.set(ship_->nickname, ship_);
        break;
    case Loadout:
        getPooledWordValue(text, store_, ship().loadout_name);
        ship_->loadout = store_.loadoutMap.get(ship_->loadout_name);
        break;
    case Level: // "d5" or "5"
        getUIntValue(text, ship().level);
        break;
    case ShipArchetype: {
        getPooledWordValue(text, store_, ship().ship_name);
        EquipmentRec* good = store_.goods.get(ship_->ship_name);
        // goods also holds records of other kinds, so the kind is checked before the cast.
        ship_->ship = good && good->kind == KIND_SHIP ? static_cast<ShipRec*>(good) : nullptr;
        break;
    }
    case NpcClass:
        getPooledLineValue(text, length, store_, ship().npc_class);
        break;
    }
}

NpcShipRec& CNpcShipLexer::ship()
{
    if (!ship_) {
        ship_ = store_.npcShips.append();
        ship_->nickname = ship_->ship_name = ship_->loadout_name = ship_->npc_class = "";
    }
    return *ship_;
}
