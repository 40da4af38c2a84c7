#include "grammars/freelancer_ini_lexer.h"

#include "grammars/value_scanners.h"

int CFreelancerIniLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return 1; }
        <*> '[freelancer]'                            { return 2; }
        <*> '[resources]'                             { return 3; }
        <*> '[data]'                                  { return 4; }
        <*> header                                    { return 5; }
        <InFreelancer> 'data path' blank* "=" blank* text? { return 6; }
        <InResources> 'dll' blank* "=" blank* [^\n\x00]* "\n"? { return 7; }
        <InData> 'groups' eq text?                    { return 8; }
        <InData> 'universe' eq text?                  { return 9; }
        <InData> 'ships' eq text?                     { return 10; }
        <InData> 'equipment' eq text?                 { return 11; }
        <InData> 'goods' eq text?                     { return 12; }
        <InData> 'weaponmoddb' eq text?               { return 13; }
        <InData> 'markets' eq text?                   { return 14; }
        <*> $                                         { return 0; }
        <Outside, InFreelancer, InResources, InData> * { return 0; }
    */
}
