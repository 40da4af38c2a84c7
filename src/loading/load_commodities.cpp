/*
 * Parses the goodsFiles list with a CGoodLexer on store_, returning parseList's result.
 */
#include "loading/tools.h"

#include "grammars/good_lexer.h"

bool CTools::loadCommodities()
{
    CGoodLexer lexer(store_);
    return parseList(lexer, goodsFiles, "CTools::loadCommodities");
}
