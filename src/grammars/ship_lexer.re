#include "grammars/ship_lexer.h"

int CShipLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                          { return Comment; }
        <*> '[ship]'                                         { return ShipHeader; }
        <*> header                                           { return OtherHeader; }
        <InShip> 'nickname' eq name                          { return Nickname; }
        <InShip> 'ids_name' eq integer                       { return IdsName; }
        <InShip> 'ids_info' eq integer                       { return IdsInfo; }
        <InShip> 'ids_info1' eq integer                      { return IdsInfo1; }
        <InShip> 'ship_class' eq integer                     { return ShipClass; }
        <InShip> 'type' eq name                              { return Type; }
        <InShip> 'hold_size' eq integer                      { return HoldSize; }
        <InShip> 'nanobot_limit' eq integer                  { return NanobotLimit; }
        <InShip> 'shield_battery_limit' eq integer           { return ShieldBatteryLimit; }
        <InShip> 'hit_pts' eq integer                        { return HitPts; }
        <InShip> 'nudge_force' eq sdecimal                   { return NudgeForce; }
        <InShip> 'strafe_force' eq sdecimal                  { return StrafeForce; }
        <InShip> 'steering_torque' eq sdecimal               { return SteeringTorque; }
        <InShip> 'angular_drag' eq sdecimal                  { return AngularDrag; }
        <InShip> 'rotation_inertia' eq sdecimal              { return RotationInertia; }
        <InShip> 'hp_type' eq name ("," blank* name)+        { return HpType; }
        <*> $                                                { return NoMatch; }
        <Outside, InShip> *                                  { return NoMatch; }
    */
}
