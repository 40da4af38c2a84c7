#include "grammars/market_lexer.h"

int CMarketLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[basegood]'                              { return BaseGoodHeader; }
        <*> header                                    { return OtherHeader; }
        <InBaseGood> 'base' eq name                   { return Base; }
        <InBaseGood> 'marketgood' eq name "," (blank | sdecimal ",")* sdecimal { return MarketGood; }
        <*> $                                         { return NoMatch; }
        <Outside, InBaseGood> *                       { return NoMatch; }
    */
}
