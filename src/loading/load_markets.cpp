/*
 * Parses the marketsFiles list with a CMarketLexer on store_, through parseList.
 */
#include "loading/tools.h"

#include "grammars/market_lexer.h"

bool CTools::loadMarkets()
{
    CMarketLexer lexer(store_);
    return parseList(lexer, marketsFiles, "CTools::loadMarkets");
}
