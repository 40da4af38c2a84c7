#pragma once
#include "grammars/lexer.h"
#include "model/records.h"

#include <string>

class CGameData;

// Reads the equipment files: eleven section kinds, each making one record. Equipment records are
// entered into the goods map by nickname, explosions into a map of their own; references to
// other records are resolved when their key is read, so they must name something read earlier.
class CEquipmentLexer : public CLexer {
public:
    enum Condition {
        Outside = 0,
        InCommodity = 1,
        InGun = 2,
        InShield = 3,
        InMunition = 4,
        InMine = 5,
        InMineDropper = 6,
        InThruster = 7,
        InExplosion = 8,
        InPower = 9,
        InMotor = 10,
        InEngine = 11,
    };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        CommodityHeader,
        GunHeader,
        ShieldGeneratorHeader,
        MunitionHeader,
        MineHeader,
        MineDropperHeader,
        ThrusterHeader,
        ExplosionHeader,
        PowerHeader,
        MotorHeader,
        EngineHeader,
        OtherHeader,
        CommodityNickname,
        CommodityIdsName,
        CommodityIdsInfo,
        CommodityHitPts,
        CommodityLootable,
        GunNickname,
        GunIdsName,
        GunIdsInfo,
        GunHitPts,
        GunHpGunType,
        GunDamagePerFire,
        GunPowerUsage,
        GunRefireDelay,
        GunMuzzleVelocity,
        GunToughness,
        GunLootable,
        GunProjectileArchetype,
        ShieldNickname,
        ShieldType,
        ShieldIdsName,
        ShieldIdsInfo,
        ShieldHpType,
        ShieldHitPts,
        ShieldRegenerationRate,
        ShieldMaxCapacity,
        ShieldToughness,
        ShieldOfflineRebuildTime,
        ShieldRebuildPowerDraw,
        ShieldConstantPowerDraw,
        MunitionNickname,
        MunitionExplosionArch,
        MunitionMotor,
        MunitionIdsName,
        MunitionIdsInfo,
        MunitionRequiresAmmo,
        MunitionHullDamage,
        MunitionEnergyDamage,
        MunitionWeaponType,
        MunitionHitPts,
        MunitionDetonationDist,
        MunitionLifetime,
        MunitionSeeker,
        MunitionTimeToLock,
        MunitionSeekerRange,
        MunitionSeekerFovDeg,
        MunitionMaxAngularVelocity,
        MineNickname,
        MineExplosionArch,
        MineIdsName,
        MineIdsInfo,
        MineHitPts,
        MineRequiresAmmo,
        MineDetonationDist,
        MineLifetime,
        MineOwnerSafeTime,
        MineLinearDrag,
        MineSeekDist,
        MineTopSpeed,
        MineAcceleration,
        MineDropperNickname,
        MineDropperIdsName,
        MineDropperIdsInfo,
        MineDropperDamagePerFire,
        MineDropperPowerUsage,
        MineDropperRefireDelay,
        MineDropperMuzzleVelocity,
        MineDropperToughness,
        MineDropperLootable,
        MineDropperProjectileArchetype,
        MineDropperHitPts,
        ThrusterNickname,
        ThrusterIdsName,
        ThrusterIdsInfo,
        ThrusterHitPts,
        ThrusterMaxForce,
        ThrusterPowerUsage,
        ThrusterLootable,
        ExplosionNickname,
        ExplosionStrength,
        ExplosionRadius,
        ExplosionHullDamage,
        ExplosionEnergyDamage,
        PowerNickname,
        PowerCapacity,
        PowerChargeRate,
        PowerThrustCapacity,
        PowerThrustChargeRate,
        MotorNickname,
        MotorLifetime,
        MotorAccel,
        MotorDelay,
        EngineNickname,
        EngineMaxForce,
        EngineLinearDrag,
        EngineReverseFraction,
        EngineCruiseChargeTime,
    };

    explicit CEquipmentLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    template <class T> T* beginEquipment(CKindList<T>& list, EquipmentKind kind);

    void nickname(EquipmentRec& record);
    bool flagTrue();
    template <class T> void goodsReference(T*& field, EquipmentKind kind);
    void gunType(GunRec& gun);
    void refireRate(GunRec& gun);
    void energyDamage(float& energy, float hull);
    void shieldType(ShieldRec& shield);
    void explosion(ExplosionRec*& field);
    void motor(MunitionRec& munition);
    void weaponType(MunitionRec& munition);

    CGameData& store_;
    CommodityRec* commodity_ = nullptr;
    GunRec* gun_ = nullptr;
    ShieldRec* shield_ = nullptr;
    MunitionRec* munition_ = nullptr;
    MineRec* mine_ = nullptr;
    MineDropperRec* mineDropper_ = nullptr;
    ThrusterRec* thruster_ = nullptr;
    ExplosionRec* explosion_ = nullptr;
    PowerRec* power_ = nullptr;
    MotorRec* motor_ = nullptr;
    EngineRec* engine_ = nullptr;
    std::string scratch_;
};
