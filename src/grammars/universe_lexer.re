#include "grammars/universe_lexer.h"

int CUniverseLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return 1; }
        <*> '[system]'                                { return 2; }
        <*> '[base]'                                  { return 3; }
        <*> header                                    { return 4; }
        <InSystem> 'nickname' eq name                 { return 5; }
        <InSystem> 'strid_name' eq integer            { return 6; }
        <InSystem> 'ids_info' eq integer              { return 7; }
        <InSystem> 'file' eq text?                    { return 8; }
        <InBase> 'nickname' eq name                   { return 9; }
        <InBase> 'system' eq name                     { return 10; }
        <InBase> 'strid_name' eq integer              { return 11; }
        <*> $                                         { return 0; }
        <Outside, InSystem, InBase> *                 { return 0; }
    */
}
