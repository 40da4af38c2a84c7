/*
 * Parses the shipsFiles list with a CShipLexer on store_, through parseList.
 */
#include "loading/tools.h"

#include "grammars/ship_lexer.h"

bool CTools::loadShips()
{
    CShipLexer lexer(store_);
    return parseList(lexer, shipsFiles, "CTools::loadShips");
}
