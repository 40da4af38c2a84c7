#include "grammars/group_lexer.h"

int CGroupLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[group]'                                 { return GroupHeader; }
        <*> header                                    { return OtherHeader; }
        <InGroup> 'nickname' eq name                  { return Nickname; }
        <InGroup> 'ids_name' eq integer               { return IdsName; }
        <InGroup> 'ids_info' eq integer               { return IdsInfo; }
        <InGroup> 'ids_short_name' eq integer         { return IdsShortName; }
        <InGroup> 'rep' eq sdecimal "," blank* name   { return Rep; }
        <*> $                                         { return NoMatch; }
        <Outside, InGroup> *                          { return NoMatch; }
    */
}
