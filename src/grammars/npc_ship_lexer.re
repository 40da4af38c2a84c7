#include "grammars/npc_ship_lexer.h"

int CNpcShipLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[npcshiparch]'                           { return ShipHeader; }
        <*> header                                    { return OtherHeader; }
        <InShip> 'nickname' eq name                   { return Nickname; }
        <InShip> 'loadout' eq name                    { return Loadout; }
        <InShip> 'level' eq [dD]? integer             { return Level; }
        <InShip> 'ship_archetype' eq name             { return ShipArchetype; }
        <InShip> 'npc_class' eq text                  { return NpcClass; }
        <*> $                                         { return NoMatch; }
        <Outside, InShip> *                           { return NoMatch; }
    */
}
