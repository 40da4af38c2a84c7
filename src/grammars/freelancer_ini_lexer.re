#include "grammars/freelancer_ini_lexer.h"

#include "grammars/value_scanners.h"

int CFreelancerIniLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[freelancer]'                            { return FreelancerHeader; }
        <*> '[resources]'                             { return ResourcesHeader; }
        <*> '[data]'                                  { return DataHeader; }
        <*> header                                    { return OtherHeader; }
        <InFreelancer> 'data path' blank* "=" blank* text? { return DataPath; }
        <InResources> 'dll' blank* "=" blank* [^\n\x00]* "\n"? { return Dll; }
        <InData> 'groups' eq text?                    { return Groups; }
        <InData> 'universe' eq text?                  { return Universe; }
        <InData> 'ships' eq text?                     { return Ships; }
        <InData> 'equipment' eq text?                 { return Equipment; }
        <InData> 'goods' eq text?                     { return Goods; }
        <InData> 'weaponmoddb' eq text?               { return WeaponModDb; }
        <InData> 'markets' eq text?                   { return Markets; }
        <InData> 'loadouts' eq text?                  { return Loadouts; }
        <*> $                                         { return NoMatch; }
        <Outside, InFreelancer, InResources, InData> * { return NoMatch; }
    */
}
