#include "grammars/faction_prop_lexer.h"

int CFactionPropLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[factionprops]'                          { return PropsHeader; }
        <*> header                                    { return OtherHeader; }
        <InProps> 'affiliation' eq name               { return Affiliation; }
        <InProps> 'npc_ship' eq name                  { return NpcShip; }
        <*> $                                         { return NoMatch; }
        <Outside, InProps> *                          { return NoMatch; }
    */
}
