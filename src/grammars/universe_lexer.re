#include "grammars/universe_lexer.h"

int CUniverseLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[system]'                                { return SystemHeader; }
        <*> '[base]'                                  { return BaseHeader; }
        <*> header                                    { return OtherHeader; }
        <InSystem> 'nickname' eq name                 { return SystemNickname; }
        <InSystem> 'strid_name' eq integer            { return SystemStridName; }
        <InSystem> 'ids_info' eq integer              { return SystemIdsInfo; }
        <InSystem> 'file' eq text?                    { return SystemFile; }
        <InBase> 'nickname' eq name                   { return BaseNickname; }
        <InBase> 'system' eq name                     { return BaseSystem; }
        <InBase> 'strid_name' eq integer              { return BaseStridName; }
        <*> $                                         { return NoMatch; }
        <Outside, InSystem, InBase> *                 { return NoMatch; }
    */
}
