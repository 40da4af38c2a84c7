#include "grammars/weapon_type_lexer.h"

int CWeaponTypeLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                          { return Comment; }
        <*> '[weapontype]'                                   { return WeaponTypeHeader; }
        <*> header                                           { return OtherHeader; }
        <InWeaponType> 'nickname' eq name                    { return Nickname; }
        <InWeaponType> 'shield_mod' eq name "," blank* udecimal { return ShieldMod; }
        <*> $                                                { return NoMatch; }
        <Outside, InWeaponType> *                            { return NoMatch; }
    */
}
