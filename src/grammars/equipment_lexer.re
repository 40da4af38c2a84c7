#include "grammars/equipment_lexer.h"

int CEquipmentLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                          { return 1; }
        <*> '[commodity]'                                    { return 2; }
        <*> '[gun]'                                          { return 3; }
        <*> '[shieldgenerator]'                              { return 4; }
        <*> '[munition]'                                     { return 5; }
        <*> '[mine]'                                         { return 6; }
        <*> '[minedropper]'                                  { return 7; }
        <*> '[thruster]'                                     { return 8; }
        <*> '[explosion]'                                    { return 9; }
        <*> '[power]'                                        { return 10; }
        <*> '[motor]'                                        { return 11; }
        <*> '[engine]'                                       { return 12; }
        <*> header                                           { return 13; }

        <InCommodity> 'nickname' eq name                     { return 14; }
        <InCommodity> 'ids_name' eq integer                  { return 15; }
        <InCommodity> 'ids_info' eq integer                  { return 16; }
        <InCommodity> 'hit_pts' eq integer                   { return 17; }
        <InCommodity> 'lootable' eq name                     { return 18; }

        <InGun> 'nickname' eq name                           { return 19; }
        <InGun> 'ids_name' eq integer                        { return 20; }
        <InGun> 'ids_info' eq integer                        { return 21; }
        <InGun> 'hit_pts' eq integer                         { return 22; }
        <InGun> 'hp_gun_type' eq hpname                      { return 23; }
        <InGun> 'damage_per_fire' eq sdecimal                { return 24; }
        <InGun> 'power_usage' eq sdecimal                    { return 25; }
        <InGun> 'refire_delay' eq sdecimal                   { return 26; }
        <InGun> 'muzzle_velocity' eq sdecimal                { return 27; }
        <InGun> 'toughness' eq sdecimal                      { return 28; }
        <InGun> 'lootable' eq name                           { return 29; }
        <InGun> 'projectile_archetype' eq name               { return 30; }

        <InShield> 'nickname' eq name                        { return 31; }
        <InShield> 'shield_type' eq name                     { return 32; }
        <InShield> 'ids_name' eq integer                     { return 33; }
        <InShield> 'ids_info' eq integer                     { return 34; }
        <InShield> 'hp_type' eq hpname                       { return 35; }
        <InShield> 'hit_pts' eq integer                      { return 36; }
        <InShield> 'regeneration_rate' eq integer            { return 37; }
        <InShield> 'max_capacity' eq integer                 { return 38; }
        <InShield> 'toughness' eq sdecimal                   { return 39; }
        <InShield> 'offline_rebuild_time' eq integer         { return 40; }
        <InShield> 'rebuild_power_draw' eq integer           { return 41; }
        <InShield> 'constant_power_draw' eq integer          { return 42; }

        <InMunition> 'nickname' eq name                      { return 43; }
        <InMunition> 'explosion_arch' eq name                { return 44; }
        <InMunition> 'motor' eq name                         { return 45; }
        <InMunition> 'ids_name' eq integer                   { return 46; }
        <InMunition> 'ids_info' eq integer                   { return 47; }
        <InMunition> 'requires_ammo' eq name                 { return 48; }
        <InMunition> 'hull_damage' eq sdecimal               { return 49; }
        <InMunition> 'energy_damage' eq sdecimal             { return 50; }
        <InMunition> 'weapon_type' eq name                   { return 51; }
        <InMunition> 'hit_pts' eq integer                    { return 52; }
        <InMunition> 'detonation_dist' eq integer            { return 53; }
        <InMunition> 'lifetime' eq sdecimal                  { return 54; }
        <InMunition> 'seeker' eq name                        { return 55; }
        <InMunition> 'time_to_lock' eq integer               { return 56; }
        <InMunition> 'seeker_range' eq integer               { return 57; }
        <InMunition> 'seeker_fov_deg' eq integer             { return 58; }
        <InMunition> 'max_angular_velocity' eq sdecimal      { return 59; }

        <InMine> 'nickname' eq name                          { return 60; }
        <InMine> 'explosion_arch' eq name                    { return 61; }
        <InMine> 'ids_name' eq integer                       { return 62; }
        <InMine> 'ids_info' eq integer                       { return 63; }
        <InMine> 'hit_pts' eq integer                        { return 64; }
        <InMine> 'requires_ammo' eq name                     { return 65; }
        <InMine> 'detonation_dist' eq integer                { return 66; }
        <InMine> 'lifetime' eq integer                       { return 67; }
        <InMine> 'owner_safe_time' eq integer                { return 68; }
        <InMine> 'linear_drag' eq sdecimal                   { return 69; }
        <InMine> 'seek_dist' eq integer                      { return 70; }
        <InMine> 'top_speed' eq integer                      { return 71; }
        <InMine> 'acceleration' eq integer                   { return 72; }

        <InMineDropper> 'nickname' eq name                   { return 73; }
        <InMineDropper> 'ids_name' eq integer                { return 74; }
        <InMineDropper> 'ids_info' eq integer                { return 75; }
        <InMineDropper> 'damage_per_fire' eq sdecimal        { return 76; }
        <InMineDropper> 'power_usage' eq sdecimal            { return 77; }
        <InMineDropper> 'refire_delay' eq sdecimal           { return 78; }
        <InMineDropper> 'muzzle_velocity' eq sdecimal        { return 79; }
        <InMineDropper> 'toughness' eq sdecimal              { return 80; }
        <InMineDropper> 'lootable' eq name                   { return 81; }
        <InMineDropper> 'projectile_archetype' eq name       { return 82; }
        <InMineDropper> 'hit_pts' eq integer                 { return 83; }

        <InThruster> 'nickname' eq name                      { return 84; }
        <InThruster> 'ids_name' eq integer                   { return 85; }
        <InThruster> 'ids_info' eq integer                   { return 86; }
        <InThruster> 'hit_pts' eq integer                    { return 87; }
        <InThruster> 'max_force' eq integer                  { return 88; }
        <InThruster> 'power_usage' eq sdecimal               { return 89; }
        <InThruster> 'lootable' eq name                      { return 90; }

        <InExplosion> 'nickname' eq name                     { return 91; }
        <InExplosion> 'strength' eq integer                  { return 92; }
        <InExplosion> 'radius' eq integer                    { return 93; }
        <InExplosion> 'hull_damage' eq sdecimal              { return 94; }
        <InExplosion> 'energy_damage' eq sdecimal            { return 95; }

        <InPower> 'nickname' eq name                         { return 96; }
        <InPower> 'capacity' eq integer                      { return 97; }
        <InPower> 'charge_rate' eq integer                   { return 98; }
        <InPower> 'thrust_capacity' eq integer               { return 99; }
        <InPower> 'thrust_charge_rate' eq integer            { return 100; }

        <InMotor> 'nickname' eq name                         { return 101; }
        <InMotor> 'lifetime' eq sdecimal                     { return 102; }
        <InMotor> 'accel' eq sdecimal                        { return 103; }
        <InMotor> 'delay' eq sdecimal                        { return 104; }

        <InEngine> 'nickname' eq name                        { return 105; }
        <InEngine> 'max_force' eq sdecimal                   { return 106; }
        <InEngine> 'linear_drag' eq sdecimal                 { return 107; }
        <InEngine> 'reverse_fraction' eq sdecimal            { return 108; }
        <InEngine> 'cruise_charge_time' eq sdecimal          { return 109; }

        <*> $                                                { return 0; }
        <Outside, InCommodity, InGun, InShield, InMunition, InMine, InMineDropper, InThruster, InExplosion, InPower, InMotor, InEngine> * { return 0; }
    */
}
