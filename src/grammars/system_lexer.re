#include "grammars/system_lexer.h"

int CSystemLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return 1; }
        <*> '[object]'                                { return 2; }
        <*> header                                    { return 3; }
        <InObject> 'nickname' eq name                 { return 4; }
        <InObject> 'base' eq name                     { return 5; }
        <InObject> 'archetype' eq name                { return 6; }
        <InObject> 'dock_with' eq name                { return 7; }
        <InObject> 'ids_name' eq integer              { return 8; }
        <InObject> 'ids_info' eq integer              { return 9; }
        <InObject> 'reputation' eq name               { return 10; }
        <InObject> 'faction' eq name                  { return 11; }
        <*> $                                         { return 0; }
        <Outside, InObject> *                         { return 0; }
    */
}
