#include "grammars/ship_lexer.h"

int CShipLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                          { return 1; }
        <*> '[ship]'                                         { return 2; }
        <*> header                                           { return 3; }
        <InShip> 'nickname' eq name                          { return 4; }
        <InShip> 'ids_name' eq integer                       { return 5; }
        <InShip> 'ids_info' eq integer                       { return 6; }
        <InShip> 'ids_info1' eq integer                      { return 7; }
        <InShip> 'ship_class' eq integer                     { return 8; }
        <InShip> 'type' eq name                              { return 9; }
        <InShip> 'hold_size' eq integer                      { return 10; }
        <InShip> 'nanobot_limit' eq integer                  { return 11; }
        <InShip> 'shield_battery_limit' eq integer           { return 12; }
        <InShip> 'hit_pts' eq integer                        { return 13; }
        <InShip> 'nudge_force' eq sdecimal                   { return 14; }
        <InShip> 'strafe_force' eq sdecimal                  { return 15; }
        <InShip> 'steering_torque' eq sdecimal               { return 16; }
        <InShip> 'angular_drag' eq sdecimal                  { return 17; }
        <InShip> 'rotation_inertia' eq sdecimal              { return 18; }
        <InShip> 'hp_type' eq name ("," blank* name)+        { return 19; }
        <*> $                                                { return 0; }
        <Outside, InShip> *                                  { return 0; }
    */
}
