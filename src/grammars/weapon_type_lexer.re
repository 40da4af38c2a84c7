#include "grammars/weapon_type_lexer.h"

int CWeaponTypeLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                          { return 1; }
        <*> '[weapontype]'                                   { return 2; }
        <*> header                                           { return 3; }
        <InWeaponType> 'nickname' eq name                    { return 4; }
        <InWeaponType> 'shield_mod' eq name "," blank* udecimal { return 5; }
        <*> $                                                { return 0; }
        <Outside, InWeaponType> *                            { return 0; }
    */
}
