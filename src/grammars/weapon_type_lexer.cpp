#include "grammars/weapon_type_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CWeaponTypeLexer::kGrammar{&CWeaponTypeLexer::match, &CWeaponTypeLexer::conditionAfter};

int CWeaponTypeLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case WeaponTypeHeader: return InWeaponType;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CWeaponTypeLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case WeaponTypeHeader:
        weaponType_ = store_.weaponTypes.append();
        break;
    case OtherHeader:
        break;
    case Nickname:
        getPooledWordValue(text, store_, weaponType_->nickname);
        store_.enterNickname(store_.weaponTypeMap, weaponType_, "weapon type");
        break;
    case ShieldMod:
        addShieldMod();
        break;
    }
}

// "shield_mod = NAME, MODIFIER": the shield type is found by name, or created at its first mention.
void CWeaponTypeLexer::addShieldMod()
{
    const char* p = getWordValue(text, shieldTypeName_);
    while (*p && (*p < '0' || *p > '9'))
        ++p;
    ShieldModRec* mod = store_.shieldMods.appendTo(weaponType_->shield_mods);
    parseFloat(p, mod->modifier);
    if (ShieldTypeRec** found = store_.shieldTypeMap.lookup(shieldTypeName_)) {
        mod->shield_type = *found;
        return;
    }
    ShieldTypeRec* type = store_.shieldTypes.append();
    type->name = store_.arena.copy(shieldTypeName_);
    store_.shieldTypeMap.set({type->name, shieldTypeName_.size()}, type);
    mod->shield_type = type;
}
