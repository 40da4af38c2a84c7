#include "loading/tools.h"

#include "grammars/equipment_lexer.h"

bool CTools::loadEquipment()
{
    CEquipmentLexer lexer(store_);
    return parseList(lexer, equipmentFiles, "CTools::loadEquipment");
}
