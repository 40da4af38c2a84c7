#include "grammars/empathy_lexer.h"

int CEmpathyLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                                           { return Comment; }
        <*> '[repchangeeffects]'                                              { return RepChangeEffectsHeader; }
        <*> header                                                            { return OtherHeader; }
        <InEffects> 'group' eq name                                           { return Group; }
        <InEffects> 'event' eq 'object_destruction' "," blank* sdecimal       { return ObjectDestruction; }
        <InEffects> 'event' eq 'random_mission_success' "," blank* sdecimal   { return RandomMissionSuccess; }
        <InEffects> 'event' eq 'random_mission_failure' "," blank* sdecimal   { return RandomMissionFailure; }
        <InEffects> 'event' eq 'random_mission_abortion' "," blank* sdecimal  { return RandomMissionAbortion; }
        <InEffects> 'empathy_rate' eq name "," blank* sdecimal                { return EmpathyRate; }
        <*> $                                                                 { return NoMatch; }
        <Outside, InEffects> *                                                { return NoMatch; }
    */
}
