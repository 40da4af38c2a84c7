#include "grammars/loadout_lexer.h"

int CLoadoutLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[loadout]'                               { return LoadoutHeader; }
        <*> header                                    { return OtherHeader; }
        <InLoadout> 'nickname' eq name                { return Nickname; }
        <InLoadout> 'archetype' eq name               { return Archetype; }
        <InLoadout> 'equip' eq text                   { return Equip; }
        <InLoadout> 'cargo' eq text                   { return Cargo; }
        <*> $                                         { return NoMatch; }
        <Outside, InLoadout> *                        { return NoMatch; }
    */
}
