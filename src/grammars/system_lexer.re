#include "grammars/system_lexer.h"

int CSystemLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[object]'                                { return ObjectHeader; }
        <*> header                                    { return OtherHeader; }
        <InObject> 'nickname' eq name                 { return Nickname; }
        <InObject> 'base' eq name                     { return Base; }
        <InObject> 'archetype' eq name                { return Archetype; }
        <InObject> 'dock_with' eq name                { return DockWith; }
        <InObject> 'ids_name' eq integer              { return IdsName; }
        <InObject> 'ids_info' eq integer              { return IdsInfo; }
        <InObject> 'reputation' eq name               { return Reputation; }
        <InObject> 'faction' eq name                  { return Faction; }
        <InObject> 'loadout' eq name                  { return Loadout; }
        <*> $                                         { return NoMatch; }
        <Outside, InObject> *                         { return NoMatch; }
    */
}
