#include "grammars/market_lexer.h"

int CMarketLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return 1; }
        <*> '[basegood]'                              { return 2; }
        <*> header                                    { return 3; }
        <InBaseGood> 'base' eq name                   { return 4; }
        <InBaseGood> 'marketgood' eq name "," (blank | sdecimal ",")* sdecimal { return 5; }
        <*> $                                         { return 0; }
        <Outside, InBaseGood> *                       { return 0; }
    */
}
