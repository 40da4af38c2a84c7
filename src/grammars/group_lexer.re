#include "grammars/group_lexer.h"

int CGroupLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return 1; }
        <*> '[group]'                                 { return 2; }
        <*> header                                    { return 3; }
        <InGroup> 'nickname' eq name                  { return 4; }
        <InGroup> 'ids_name' eq integer               { return 5; }
        <InGroup> 'ids_info' eq integer               { return 6; }
        <InGroup> 'ids_short_name' eq integer         { return 7; }
        <InGroup> 'rep' eq sdecimal "," blank* name   { return 8; }
        <*> $                                         { return 0; }
        <Outside, InGroup> *                          { return 0; }
    */
}
