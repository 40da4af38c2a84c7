/*
 * Parses equipmentFiles, then resolves the lexer's links, even when parsing returned false.
 */
#include "loading/tools.h"

#include "grammars/equipment_lexer.h"

bool CTools::loadEquipment()
{
    CEquipmentLexer lexer(store_);
    const bool result = parseList(lexer, equipmentFiles, "CTools::loadEquipment");
    lexer.resolveLinks();
    return result;
}
