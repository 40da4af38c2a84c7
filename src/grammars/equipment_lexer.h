#pragma once
#include "grammars/lexer.h"
#include "model/records.h"

#include <string>
#include <utility>
#include <vector>

class CGameData;

// Reads the equipment files: eleven section kinds, each making one record. Equipment records are
// entered into the goods map by nickname, explosions into a map of their own. References between
// equipment sections (a gun's munition, a munition's motor and explosion, a mine's explosion, a
// mine dropper's mine) are kept by name and resolved by resolveLinks() once every file is read,
// as the game resolves them: a section may name one defined after it, in any file.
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
        PowerIdsName,
        PowerIdsInfo,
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

    // Points each kept reference at the record it names, now that all equipment is read; a name
    // of no record, or of one of another kind, leaves the field as it was.
    void resolveLinks();

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    template <class T> T* beginEquipment(CKindList<T>& list, EquipmentKind kind);

    void nickname(EquipmentRec& record);
    bool flagTrue();
    void gunType(GunRec& gun);
    void refireRate(GunRec& gun);
    void energyDamage(float& energy, float hull);
    void shieldType(ShieldRec& shield);
    template <class T> void keepLink(std::vector<std::pair<T**, std::string>>& links, T*& field);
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
    // Each field with the name its key gave, in the order read: a later key of the same field
    // wins only when it names a record of the right kind.
    std::vector<std::pair<MunitionRec**, std::string>> munitionLinks_;
    std::vector<std::pair<MineRec**, std::string>> mineLinks_;
    std::vector<std::pair<ExplosionRec**, std::string>> explosionLinks_;
    std::vector<std::pair<MotorRec**, std::string>> motorLinks_;
};
