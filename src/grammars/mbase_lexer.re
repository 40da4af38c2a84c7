#include "grammars/mbase_lexer.h"

int CMBaseLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                       { return 1; }
        <*> '[mbase]'                                     { return 2; }
        <*> '[basefaction]'                               { return 3; }
        <*> '[gf_npc]'                                    { return 4; }
        <*> '[mroom]'                                     { return 5; }
        <*> header                                        { return 6; }
        <InMBase> 'nickname' eq name                      { return 7; }
        <InMBase> 'local_faction' eq name                 { return 8; }
        <InBaseFaction> 'faction' eq name                 { return 9; }
        <InBaseFaction> 'weight' eq integer               { return 10; }
        <InBaseFaction> 'npc' eq name                     { return 11; }
        <InNpc> 'nickname' eq name                        { return 12; }
        <InNpc> 'affiliation' eq name                     { return 13; }
        <InNpc> 'bribe' eq name                           { return 14; }
        <InNpc> 'rumor' eq name                           { return 15; }
        <InRoom> 'nickname' eq 'bar'                      { return 16; }
        <*> $                                             { return 0; }
        <Outside, InMBase, InBaseFaction, InNpc, InRoom> * { return 0; }
    */
}
