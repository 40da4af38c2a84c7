#include "grammars/equipment_lexer.h"

int CEquipmentLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                          { return Comment; }
        <*> '[commodity]'                                    { return CommodityHeader; }
        <*> '[gun]'                                          { return GunHeader; }
        <*> '[shieldgenerator]'                              { return ShieldGeneratorHeader; }
        <*> '[munition]'                                     { return MunitionHeader; }
        <*> '[mine]'                                         { return MineHeader; }
        <*> '[minedropper]'                                  { return MineDropperHeader; }
        <*> '[thruster]'                                     { return ThrusterHeader; }
        <*> '[explosion]'                                    { return ExplosionHeader; }
        <*> '[power]'                                        { return PowerHeader; }
        <*> '[motor]'                                        { return MotorHeader; }
        <*> '[engine]'                                       { return EngineHeader; }
        <*> header                                           { return OtherHeader; }

        <InCommodity> 'nickname' eq name                     { return CommodityNickname; }
        <InCommodity> 'ids_name' eq integer                  { return CommodityIdsName; }
        <InCommodity> 'ids_info' eq integer                  { return CommodityIdsInfo; }
        <InCommodity> 'hit_pts' eq integer                   { return CommodityHitPts; }
        <InCommodity> 'lootable' eq name                     { return CommodityLootable; }

        <InGun> 'nickname' eq name                           { return GunNickname; }
        <InGun> 'ids_name' eq integer                        { return GunIdsName; }
        <InGun> 'ids_info' eq integer                        { return GunIdsInfo; }
        <InGun> 'hit_pts' eq integer                         { return GunHitPts; }
        <InGun> 'hp_gun_type' eq hpname                      { return GunHpGunType; }
        <InGun> 'damage_per_fire' eq sdecimal                { return GunDamagePerFire; }
        <InGun> 'power_usage' eq sdecimal                    { return GunPowerUsage; }
        <InGun> 'refire_delay' eq sdecimal                   { return GunRefireDelay; }
        <InGun> 'muzzle_velocity' eq sdecimal                { return GunMuzzleVelocity; }
        <InGun> 'toughness' eq sdecimal                      { return GunToughness; }
        <InGun> 'lootable' eq name                           { return GunLootable; }
        <InGun> 'projectile_archetype' eq name               { return GunProjectileArchetype; }

        <InShield> 'nickname' eq name                        { return ShieldNickname; }
        <InShield> 'shield_type' eq name                     { return ShieldType; }
        <InShield> 'ids_name' eq integer                     { return ShieldIdsName; }
        <InShield> 'ids_info' eq integer                     { return ShieldIdsInfo; }
        <InShield> 'hp_type' eq hpname                       { return ShieldHpType; }
        <InShield> 'hit_pts' eq integer                      { return ShieldHitPts; }
        <InShield> 'regeneration_rate' eq integer            { return ShieldRegenerationRate; }
        <InShield> 'max_capacity' eq integer                 { return ShieldMaxCapacity; }
        <InShield> 'toughness' eq sdecimal                   { return ShieldToughness; }
        <InShield> 'offline_rebuild_time' eq integer         { return ShieldOfflineRebuildTime; }
        <InShield> 'rebuild_power_draw' eq integer           { return ShieldRebuildPowerDraw; }
        <InShield> 'constant_power_draw' eq integer          { return ShieldConstantPowerDraw; }

        <InMunition> 'nickname' eq name                      { return MunitionNickname; }
        <InMunition> 'explosion_arch' eq name                { return MunitionExplosionArch; }
        <InMunition> 'motor' eq name                         { return MunitionMotor; }
        <InMunition> 'ids_name' eq integer                   { return MunitionIdsName; }
        <InMunition> 'ids_info' eq integer                   { return MunitionIdsInfo; }
        <InMunition> 'requires_ammo' eq name                 { return MunitionRequiresAmmo; }
        <InMunition> 'hull_damage' eq sdecimal               { return MunitionHullDamage; }
        <InMunition> 'energy_damage' eq sdecimal             { return MunitionEnergyDamage; }
        <InMunition> 'weapon_type' eq name                   { return MunitionWeaponType; }
        <InMunition> 'hit_pts' eq integer                    { return MunitionHitPts; }
        <InMunition> 'detonation_dist' eq integer            { return MunitionDetonationDist; }
        <InMunition> 'lifetime' eq sdecimal                  { return MunitionLifetime; }
        <InMunition> 'seeker' eq name                        { return MunitionSeeker; }
        <InMunition> 'time_to_lock' eq integer               { return MunitionTimeToLock; }
        <InMunition> 'seeker_range' eq integer               { return MunitionSeekerRange; }
        <InMunition> 'seeker_fov_deg' eq integer             { return MunitionSeekerFovDeg; }
        <InMunition> 'max_angular_velocity' eq sdecimal      { return MunitionMaxAngularVelocity; }

        <InMine> 'nickname' eq name                          { return MineNickname; }
        <InMine> 'explosion_arch' eq name                    { return MineExplosionArch; }
        <InMine> 'ids_name' eq integer                       { return MineIdsName; }
        <InMine> 'ids_info' eq integer                       { return MineIdsInfo; }
        <InMine> 'hit_pts' eq integer                        { return MineHitPts; }
        <InMine> 'requires_ammo' eq name                     { return MineRequiresAmmo; }
        <InMine> 'detonation_dist' eq integer                { return MineDetonationDist; }
        <InMine> 'lifetime' eq integer                       { return MineLifetime; }
        <InMine> 'owner_safe_time' eq integer                { return MineOwnerSafeTime; }
        <InMine> 'linear_drag' eq sdecimal                   { return MineLinearDrag; }
        <InMine> 'seek_dist' eq integer                      { return MineSeekDist; }
        <InMine> 'top_speed' eq integer                      { return MineTopSpeed; }
        <InMine> 'acceleration' eq integer                   { return MineAcceleration; }

        <InMineDropper> 'nickname' eq name                   { return MineDropperNickname; }
        <InMineDropper> 'ids_name' eq integer                { return MineDropperIdsName; }
        <InMineDropper> 'ids_info' eq integer                { return MineDropperIdsInfo; }
        <InMineDropper> 'damage_per_fire' eq sdecimal        { return MineDropperDamagePerFire; }
        <InMineDropper> 'power_usage' eq sdecimal            { return MineDropperPowerUsage; }
        <InMineDropper> 'refire_delay' eq sdecimal           { return MineDropperRefireDelay; }
        <InMineDropper> 'muzzle_velocity' eq sdecimal        { return MineDropperMuzzleVelocity; }
        <InMineDropper> 'toughness' eq sdecimal              { return MineDropperToughness; }
        <InMineDropper> 'lootable' eq name                   { return MineDropperLootable; }
        <InMineDropper> 'projectile_archetype' eq name       { return MineDropperProjectileArchetype; }
        <InMineDropper> 'hit_pts' eq integer                 { return MineDropperHitPts; }

        <InThruster> 'nickname' eq name                      { return ThrusterNickname; }
        <InThruster> 'ids_name' eq integer                   { return ThrusterIdsName; }
        <InThruster> 'ids_info' eq integer                   { return ThrusterIdsInfo; }
        <InThruster> 'hit_pts' eq integer                    { return ThrusterHitPts; }
        <InThruster> 'max_force' eq integer                  { return ThrusterMaxForce; }
        <InThruster> 'power_usage' eq sdecimal               { return ThrusterPowerUsage; }
        <InThruster> 'lootable' eq name                      { return ThrusterLootable; }

        <InExplosion> 'nickname' eq name                     { return ExplosionNickname; }
        <InExplosion> 'strength' eq integer                  { return ExplosionStrength; }
        <InExplosion> 'radius' eq integer                    { return ExplosionRadius; }
        <InExplosion> 'hull_damage' eq sdecimal              { return ExplosionHullDamage; }
        <InExplosion> 'energy_damage' eq sdecimal            { return ExplosionEnergyDamage; }

        <InPower> 'nickname' eq name                         { return PowerNickname; }
        <InPower> 'ids_name' eq integer                      { return PowerIdsName; }
        <InPower> 'ids_info' eq integer                      { return PowerIdsInfo; }
        <InPower> 'capacity' eq integer                      { return PowerCapacity; }
        <InPower> 'charge_rate' eq integer                   { return PowerChargeRate; }
        <InPower> 'thrust_capacity' eq integer               { return PowerThrustCapacity; }
        <InPower> 'thrust_charge_rate' eq integer            { return PowerThrustChargeRate; }

        <InMotor> 'nickname' eq name                         { return MotorNickname; }
        <InMotor> 'lifetime' eq sdecimal                     { return MotorLifetime; }
        <InMotor> 'accel' eq sdecimal                        { return MotorAccel; }
        <InMotor> 'delay' eq sdecimal                        { return MotorDelay; }

        <InEngine> 'nickname' eq name                        { return EngineNickname; }
        <InEngine> 'max_force' eq sdecimal                   { return EngineMaxForce; }
        <InEngine> 'linear_drag' eq sdecimal                 { return EngineLinearDrag; }
        <InEngine> 'reverse_fraction' eq sdecimal            { return EngineReverseFraction; }
        <InEngine> 'cruise_charge_time' eq sdecimal          { return EngineCruiseChargeTime; }

        <*> $                                                { return NoMatch; }
        <Outside, InCommodity, InGun, InShield, InMunition, InMine, InMineDropper, InThruster, InExplosion, InPower, InMotor, InEngine> * { return NoMatch; }
    */
}
