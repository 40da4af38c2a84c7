#include "grammars/empathy_lexer.h"

int CEmpathyLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                                           { return 1; }
        <*> '[repchangeeffects]'                                              { return 2; }
        <*> header                                                            { return 3; }
        <InEffects> 'group' eq name                                           { return 4; }
        <InEffects> 'event' eq 'object_destruction' "," blank* sdecimal       { return 5; }
        <InEffects> 'event' eq 'random_mission_success' "," blank* sdecimal   { return 6; }
        <InEffects> 'event' eq 'random_mission_failure' "," blank* sdecimal   { return 7; }
        <InEffects> 'event' eq 'random_mission_abortion' "," blank* sdecimal  { return 8; }
        <InEffects> 'empathy_rate' eq name "," blank* sdecimal                { return 9; }
        <*> $                                                                 { return 0; }
        <Outside, InEffects> *                                                { return 0; }
    */
}
