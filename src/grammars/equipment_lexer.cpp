/*
 * Builds equipment records from the matched rules of the equipment text. A section header appends
 * a record and makes it current; the key rules that follow write their values into it. Nicknames
 * enter the store's maps as they are read, but references to munitions, mines, explosions and
 * motors are kept as names, because the target may come later. resolveLinks turns those names into
 * pointers and has to run after the reading is done. Shield and weapon types are looked up at
 * once, so they must be in the store beforehand.
 */
#include "grammars/equipment_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

#include <string_view>
#include <unordered_map>

const CLexer::Grammar CEquipmentLexer::kGrammar{&CEquipmentLexer::match, &CEquipmentLexer::conditionAfter};

// A header picks the state in which the next keys are matched; other rules keep it. The state must
// agree with the record that action makes current for the same header, since the key rules use
// that pointer without a test.
int CEquipmentLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case CommodityHeader: return InCommodity;
    case GunHeader: return InGun;
    case ShieldGeneratorHeader: return InShield;
    case MunitionHeader: return InMunition;
    case MineHeader: return InMine;
    case MineDropperHeader: return InMineDropper;
    case ThrusterHeader: return InThruster;
    case ExplosionHeader: return InExplosion;
    case PowerHeader: return InPower;
    case MotorHeader: return InMotor;
    case EngineHeader: return InEngine;
    case OtherHeader: return Outside;
    default: return state;
    }
}

// Each header case replaces the current record of its kind, and the key cases write through that
// pointer. A new kind needs its header case here and its state in conditionAfter.
void CEquipmentLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case CommodityHeader: commodity_ = beginEquipment(store_.commodities, KIND_COMMODITY); break;
    case GunHeader: gun_ = beginEquipment(store_.guns, KIND_GUN); break;
    case ShieldGeneratorHeader: shield_ = beginEquipment(store_.shields, KIND_SHIELD); break;
    case MunitionHeader: munition_ = beginEquipment(store_.munitions, KIND_MUNITION); break;
    case MineHeader: mine_ = beginEquipment(store_.mines, KIND_MINE); break;
    case MineDropperHeader:
        mineDropper_ = beginEquipment(store_.mineDroppers, KIND_MINE_DROPPER);
        break;
    case ThrusterHeader: thruster_ = beginEquipment(store_.thrusters, KIND_THRUSTER); break;
    // Explosions are appended directly: they carry no equipment kind and stay out of the goods
    // map.
    case ExplosionHeader: explosion_ = store_.explosions.append(); break;
    case PowerHeader: power_ = beginEquipment(store_.powers, KIND_POWER); break;
    case MotorHeader:
        motor_ = store_.motors.append();
        // The count is taken after the append, so the first motor gets key 1 and the second key 2.
        motor_->key = store_.motors.count();
        break;
    case EngineHeader: engine_ = beginEquipment(store_.engines, KIND_ENGINE); break;
    case OtherHeader:
        break;

    // [Commodity]
    case CommodityNickname: nickname(*commodity_); break;
    case CommodityIdsName: getUIntValue(text, commodity_->ids_name); break;
    case CommodityIdsInfo: getUIntValue(text, commodity_->ids_info); break;
    case CommodityHitPts: getUIntValue(text, commodity_->hit_pts); break;
    // Assigned either way, so a later line with another word sets the flag back to false.
    case CommodityLootable: commodity_->lootable = flagTrue(); break;

    // [Gun]
    case GunNickname: nickname(*gun_); break;
    case GunIdsName: getUIntValue(text, gun_->ids_name); break;
    case GunIdsInfo: getUIntValue(text, gun_->ids_info); break;
    case GunHitPts: getUIntValue(text, gun_->hit_pts); break;
    case GunHpGunType: gunType(*gun_); break;
    case GunDamagePerFire: getFloatValue(text, gun_->damage_per_fire); break;
    case GunPowerUsage: getFloatValue(text, gun_->power_usage); break;
    case GunRefireDelay: refireRate(*gun_); break;
    case GunMuzzleVelocity: getFloatValue(text, gun_->muzzle_velocity); break;
    case GunToughness: getFloatValue(text, gun_->toughness); break;
    case GunLootable: gun_->gun_lootable = flagTrue(); break;
    // The munition may not have been read yet, so its name is noted and the pointer is filled in
    // by resolveLinks.
    case GunProjectileArchetype: keepLink(munitionLinks_, gun_->projectile); break;

    // [ShieldGenerator]
    case ShieldNickname: nickname(*shield_); break;
    case ShieldType: shieldType(*shield_); break;
    case ShieldIdsName: getUIntValue(text, shield_->ids_name); break;
    case ShieldIdsInfo: getUIntValue(text, shield_->ids_info); break;
    // The value is a hardpoint type, of which the number is kept as the class, as gunType does for
    // guns.
    case ShieldHpType: getUIntValue(text, shield_->shield_class); break;
    case ShieldHitPts: getUIntValue(text, shield_->hit_pts); break;
    case ShieldRegenerationRate: getUIntValue(text, shield_->regeneration_rate); break;
    case ShieldMaxCapacity: getUIntValue(text, shield_->max_capacity); break;
    case ShieldToughness: getFloatValue(text, shield_->toughness); break;
    case ShieldOfflineRebuildTime: getUIntValue(text, shield_->offline_rebuild_time); break;
    case ShieldRebuildPowerDraw: getUIntValue(text, shield_->rebuild_power_draw); break;
    case ShieldConstantPowerDraw: getUIntValue(text, shield_->constant_power_draw); break;

    // [Munition]
    case MunitionNickname: nickname(*munition_); break;
    case MunitionExplosionArch: keepLink(explosionLinks_, munition_->explosion); break;
    case MunitionMotor: keepLink(motorLinks_, munition_->motor); break;
    case MunitionIdsName: getUIntValue(text, munition_->ids_name); break;
    case MunitionIdsInfo: getUIntValue(text, munition_->ids_info); break;
    case MunitionRequiresAmmo: munition_->requires_ammo = flagTrue(); break;
    case MunitionHullDamage: getFloatValue(text, munition_->hull_damage); break;
    // Falls back on the hull damage, so the result depends on what that field holds when this line
    // is read.
    case MunitionEnergyDamage: energyDamage(munition_->energy_damage, munition_->hull_damage); break;
    case MunitionWeaponType: weaponType(*munition_); break;
    case MunitionHitPts: getUIntValue(text, munition_->hit_pts); break;
    case MunitionDetonationDist: getUIntValue(text, munition_->detonation_dist); break;
    case MunitionLifetime: getFloatValue(text, munition_->lifetime); break;
    case MunitionSeeker:
        // The seeker is kept as a yes or no: the word lock gives true, another word false.
        getWordValue(text, scratch_);
        munition_->seeker = scratch_ == "lock";
        break;
    case MunitionTimeToLock: getUIntValue(text, munition_->time_to_lock); break;
    case MunitionSeekerRange: getUIntValue(text, munition_->seeker_range); break;
    case MunitionSeekerFovDeg: getUIntValue(text, munition_->seeker_fov_deg); break;
    case MunitionMaxAngularVelocity: getFloatValue(text, munition_->max_angular_velocity); break;

    // [Mine]
    case MineNickname: nickname(*mine_); break;
    case MineExplosionArch: keepLink(explosionLinks_, mine_->explosion); break;
    case MineIdsName: getUIntValue(text, mine_->ids_name); break;
    case MineIdsInfo: getUIntValue(text, mine_->ids_info); break;
    case MineHitPts: getUIntValue(text, mine_->hit_pts); break;
    case MineRequiresAmmo: mine_->requires_ammo = flagTrue(); break;
    case MineDetonationDist: getUIntValue(text, mine_->detonation_dist); break;
    case MineLifetime: getUIntValue(text, mine_->lifetime); break;
    case MineOwnerSafeTime: getUIntValue(text, mine_->owner_safe_time); break;
    case MineLinearDrag: getFloatValue(text, mine_->linear_drag); break;
    case MineSeekDist: getUIntValue(text, mine_->seek_dist); break;
    case MineTopSpeed: getUIntValue(text, mine_->top_speed); break;
    case MineAcceleration: getUIntValue(text, mine_->acceleration); break;

    // [MineDropper]: its projectile is the mine; it has no gun type.
    case MineDropperNickname: nickname(*mineDropper_); break;
    case MineDropperIdsName: getUIntValue(text, mineDropper_->ids_name); break;
    case MineDropperIdsInfo: getUIntValue(text, mineDropper_->ids_info); break;
    case MineDropperDamagePerFire: getFloatValue(text, mineDropper_->damage_per_fire); break;
    case MineDropperPowerUsage: getFloatValue(text, mineDropper_->power_usage); break;
    // Handled as a GunRec, so the delay is turned into shots per second just as for a gun.
    case MineDropperRefireDelay: refireRate(*mineDropper_); break;
    case MineDropperMuzzleVelocity: getFloatValue(text, mineDropper_->muzzle_velocity); break;
    case MineDropperToughness: getFloatValue(text, mineDropper_->toughness); break;
    case MineDropperLootable: mineDropper_->gun_lootable = flagTrue(); break;
    // Goes to the mine field through a link list of its own, so that resolveLinks can insist on a
    // mine where a gun's projectile must be a munition.
    case MineDropperProjectileArchetype: keepLink(mineLinks_, mineDropper_->mine); break;
    case MineDropperHitPts: getUIntValue(text, mineDropper_->hit_pts); break;

    // [Thruster]
    case ThrusterNickname: nickname(*thruster_); break;
    case ThrusterIdsName: getUIntValue(text, thruster_->ids_name); break;
    case ThrusterIdsInfo: getUIntValue(text, thruster_->ids_info); break;
    case ThrusterHitPts: getUIntValue(text, thruster_->hit_pts); break;
    case ThrusterMaxForce: getUIntValue(text, thruster_->max_force); break;
    case ThrusterPowerUsage: getFloatValue(text, thruster_->power_usage); break;
    case ThrusterLootable: thruster_->lootable = flagTrue(); break;

    // [Explosion]
    case ExplosionNickname:
        // The nickname is stored before the record is entered in the map. Explosions have a map of
        // their own, which resolveLinks searches by name.
        getPooledWordValue(text, store_, explosion_->nickname);
        store_.enterNickname(store_.explosionMap, explosion_, "explosion");
        break;
    case ExplosionStrength: getUIntValue(text, explosion_->strength); break;
    case ExplosionRadius: getUIntValue(text, explosion_->radius); break;
    case ExplosionHullDamage: getFloatValue(text, explosion_->hull_damage); break;
    case ExplosionEnergyDamage: energyDamage(explosion_->energy_damage, explosion_->hull_damage); break;

    // [Power]
    case PowerNickname: nickname(*power_); break;
    case PowerIdsName: getUIntValue(text, power_->plant_ids_name); break;
    case PowerIdsInfo: getUIntValue(text, power_->plant_ids_info); break;
    case PowerCapacity: getUIntValue(text, power_->capacity); break;
    case PowerChargeRate: getUIntValue(text, power_->charge_rate); break;
    case PowerThrustCapacity: getUIntValue(text, power_->thrust_capacity); break;
    case PowerThrustChargeRate: getUIntValue(text, power_->thrust_charge_rate); break;

    // [Motor]: found by walking the list, so it enters no map.
    case MotorNickname: getPooledWordValue(text, store_, motor_->nickname); break;
    case MotorLifetime: getFloatValue(text, motor_->lifetime); break;
    case MotorAccel: getFloatValue(text, motor_->accel); break;
    case MotorDelay: getFloatValue(text, motor_->delay); break;

    // [Engine]
    case EngineNickname: nickname(*engine_); break;
    case EngineMaxForce: getFloatValue(text, engine_->max_force); break;
    case EngineLinearDrag: getFloatValue(text, engine_->linear_drag); break;
    case EngineReverseFraction: getFloatValue(text, engine_->reverse_fraction); break;
    case EngineCruiseChargeTime: getFloatValue(text, engine_->cruise_charge_time); break;
    }
}

// Appends a record and marks its kind at once, because the goods map mixes kinds and resolveGoods
// goes by this mark before it casts. The address is held as the current record, and addresses of
// its fields go into the link lists, so the list must not move its records as it grows.
template <class T> T* CEquipmentLexer::beginEquipment(CKindList<T>& list, EquipmentKind kind)
{
    T* record = list.append();
    record->kind = kind;
    return record;
}

// A later record of the same nickname takes over the map entry.
void CEquipmentLexer::nickname(EquipmentRec& record)
{
    // The name must be in the record before enterGood, which gets nothing but the record to enter
    // it by.
    getPooledWordValue(text, store_, record.nickname);
    store_.enterGood(&record);
}

bool CEquipmentLexer::flagTrue()
{
    getWordValue(text, scratch_);
    return scratch_ == "true";
}

// The class is the number ending the hardpoint type; the type word says gun, turret or torpedo.
void CEquipmentLexer::gunType(GunRec& gun)
{
    // The class is read first because the torpedo case below depends on it. A type of
    // hp_gun_special_3 gives class 3 and type 1.
    getUIntValue(text, gun.gun_class);
    getWordValue(text, scratch_);
    const std::string_view type(scratch_);
    // The tests run in order and the first match wins. A word that matches none leaves the type as
    // it was.
    if (type.find("gun") != std::string_view::npos)
        gun.type = 1;
    else if (type.find("turret") != std::string_view::npos)
        gun.type = 2;
    else if (type.find("torpedo") != std::string_view::npos)
        gun.type = gun.gun_class == 1 ? 4 : 5;
}

// Kept as shots per second.
void CEquipmentLexer::refireRate(GunRec& gun)
{
    getFloatValue(text, gun.refire_delay);
    // A delay of 0.25 seconds becomes 4 shots per second. Zero stays zero, which avoids the
    // division, so readers of this field must expect it.
    if (gun.refire_delay != 0)
        gun.refire_delay = 1.0f / gun.refire_delay;
}

// No energy damage of its own means half the hull damage read so far.
void CEquipmentLexer::energyDamage(float& energy, float hull)
{
    getFloatValue(text, energy);
    // With a hull damage of 300, an energy damage of 0 becomes 150, while one of 40 stays 40. A
    // zero in the text therefore does not remain a zero unless the hull damage is zero too.
    if (energy == 0)
        energy = hull * 0.5f;
}

void CEquipmentLexer::shieldType(ShieldRec& shield)
{
    getWordValue(text, scratch_);
    // An unknown type leaves the pointer unchanged. Nothing is kept for later, unlike the links,
    // so a type added afterwards is not picked up.
    if (ShieldTypeRec** found = store_.shieldTypeMap.lookup(scratch_))
        shield.shield_type = *found;
}

void CEquipmentLexer::weaponType(MunitionRec& munition)
{
    getWordValue(text, scratch_);
    // Works as shieldType does: found now or left as it was.
    if (WeaponTypeRec** found = store_.weaponTypeMap.lookup(scratch_))
        munition.weapon_type = *found;
}

template <class T>
void CEquipmentLexer::keepLink(std::vector<std::pair<T**, std::string>>& links, T*& field)
{
    getWordValue(text, scratch_);
    // Stores the address of the field and a copy of the name. The copy is needed because scratch_
    // is overwritten by the next word read.
    links.emplace_back(&field, scratch_);
}

namespace {

// The goods map holds every kind, so a name of the wrong kind is treated as not found: the
// field's readers rely on its type.
template <class T>
void resolveGoods(const CGameData& store, std::vector<std::pair<T**, std::string>>& links, EquipmentKind kind)
{
    // A name that is missing or of another kind leaves the field untouched. The kind test is also
    // what makes the static_cast valid.
    for (const auto& [field, name] : links) {
        EquipmentRec* found = store.goods.get(name);
        if (found && found->kind == kind)
            *field = static_cast<T*>(found);
    }
    // The entries are used up, so a later call handles only links gathered since and does not
    // write through these addresses again.
    links.clear();
}

} // namespace

// Call this once the equipment that may be referred to has been read, and while the records are
// still in place, because the links hold addresses of their fields. Links that find no target are
// dropped with the rest.
void CEquipmentLexer::resolveLinks()
{
    resolveGoods(store_, munitionLinks_, KIND_MUNITION);
    resolveGoods(store_, mineLinks_, KIND_MINE);
    // The explosion map holds a single type, so no kind has to be tested here.
    for (const auto& [field, name] : explosionLinks_)
        if (ExplosionRec** found = store_.explosionMap.lookup(name))
            *field = *found;
    explosionLinks_.clear();
    // Motors enter no map: a name stands for the first motor of that name in list order.
    std::unordered_map<std::string_view, MotorRec*> motors;
    // Motors without a nickname are passed over, since a string_view cannot be made from a null
    // pointer. emplace keeps an entry that is already there, so of two motors with one name the
    // first stays, whereas in the goods map the later record wins.
    for (MotorRec& motor : store_.motors)
        if (motor.nickname)
            motors.emplace(motor.nickname, &motor);
    // Building the map once makes each link a single lookup instead of a walk through the motors.
    // Its keys are views of the nicknames in the records, which outlast this local map.
    for (const auto& [field, name] : motorLinks_)
        if (const auto found = motors.find(name); found != motors.end())
            *field = found->second;
    motorLinks_.clear();
}
