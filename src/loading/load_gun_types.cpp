/*
 * Parses the weaponModDbFiles list with a CWeaponTypeLexer on store_, through parseList.
 */
#include "loading/tools.h"

#include "grammars/weapon_type_lexer.h"

bool CTools::loadGunTypes()
{
    CWeaponTypeLexer lexer(store_);
    return parseList(lexer, weaponModDbFiles, "CTools::loadGunTypes");
}
