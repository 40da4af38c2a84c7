#include "grammars/equipment_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

#include <string_view>

void CEquipmentLexer::action(int rule)
{
    switch (rule) {
    case 1:
        break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
        header(rule);
        break;
    case 13:
        condition = Outside;
        break;

    // [Commodity]
    case 14: nickname(*commodity_); break;
    case 15: getUIntValue(text, commodity_->ids_name); break;
    case 16: getUIntValue(text, commodity_->ids_info); break;
    case 17: getUIntValue(text, commodity_->hit_pts); break;
    case 18: commodity_->lootable = flagTrue(); break;

    // [Gun]
    case 19: nickname(*gun_); break;
    case 20: getUIntValue(text, gun_->ids_name); break;
    case 21: getUIntValue(text, gun_->ids_info); break;
    case 22: getUIntValue(text, gun_->hit_pts); break;
    case 23: gunType(*gun_); break;
    case 24: getFloatValue(text, gun_->damage_per_fire); break;
    case 25: getFloatValue(text, gun_->power_usage); break;
    case 26: refireRate(*gun_); break;
    case 27: getFloatValue(text, gun_->muzzle_velocity); break;
    case 28: getFloatValue(text, gun_->toughness); break;
    case 29: gun_->gun_lootable = flagTrue(); break;
    case 30: goodsReference(gun_->projectile, KIND_MUNITION); break;

    // [ShieldGenerator]
    case 31: nickname(*shield_); break;
    case 32: shieldType(*shield_); break;
    case 33: getUIntValue(text, shield_->ids_name); break;
    case 34: getUIntValue(text, shield_->ids_info); break;
    case 35: getUIntValue(text, shield_->shield_class); break;
    case 36: getUIntValue(text, shield_->hit_pts); break;
    case 37: getUIntValue(text, shield_->regeneration_rate); break;
    case 38: getUIntValue(text, shield_->max_capacity); break;
    case 39: getFloatValue(text, shield_->toughness); break;
    case 40: getUIntValue(text, shield_->offline_rebuild_time); break;
    case 41: getUIntValue(text, shield_->rebuild_power_draw); break;
    case 42: getUIntValue(text, shield_->constant_power_draw); break;

    // [Munition]
    case 43: nickname(*munition_); break;
    case 44: explosion(munition_->explosion); break;
    case 45: motor(*munition_); break;
    case 46: getUIntValue(text, munition_->ids_name); break;
    case 47: getUIntValue(text, munition_->ids_info); break;
    case 48: munition_->requires_ammo = flagTrue(); break;
    case 49: getFloatValue(text, munition_->hull_damage); break;
    case 50: energyDamage(munition_->energy_damage, munition_->hull_damage); break;
    case 51: weaponType(*munition_); break;
    case 52: getUIntValue(text, munition_->hit_pts); break;
    case 53: getUIntValue(text, munition_->detonation_dist); break;
    case 54: getFloatValue(text, munition_->lifetime); break;
    case 55:
        getWordValue(text, scratch_);
        munition_->seeker = scratch_ == "lock";
        break;
    case 56: getUIntValue(text, munition_->time_to_lock); break;
    case 57: getUIntValue(text, munition_->seeker_range); break;
    case 58: getUIntValue(text, munition_->seeker_fov_deg); break;
    case 59: getFloatValue(text, munition_->max_angular_velocity); break;

    // [Mine]
    case 60: nickname(*mine_); break;
    case 61: explosion(mine_->explosion); break;
    case 62: getUIntValue(text, mine_->ids_name); break;
    case 63: getUIntValue(text, mine_->ids_info); break;
    case 64: getUIntValue(text, mine_->hit_pts); break;
    case 65: mine_->requires_ammo = flagTrue(); break;
    case 66: getUIntValue(text, mine_->detonation_dist); break;
    case 67: getUIntValue(text, mine_->lifetime); break;
    case 68: getUIntValue(text, mine_->owner_safe_time); break;
    case 69: getFloatValue(text, mine_->linear_drag); break;
    case 70: getUIntValue(text, mine_->seek_dist); break;
    case 71: getUIntValue(text, mine_->top_speed); break;
    case 72: getUIntValue(text, mine_->acceleration); break;

    // [MineDropper]: its projectile is the mine; it has no gun type.
    case 73: nickname(*mineDropper_); break;
    case 74: getUIntValue(text, mineDropper_->ids_name); break;
    case 75: getUIntValue(text, mineDropper_->ids_info); break;
    case 76: getFloatValue(text, mineDropper_->damage_per_fire); break;
    case 77: getFloatValue(text, mineDropper_->power_usage); break;
    case 78: refireRate(*mineDropper_); break;
    case 79: getFloatValue(text, mineDropper_->muzzle_velocity); break;
    case 80: getFloatValue(text, mineDropper_->toughness); break;
    case 81: mineDropper_->gun_lootable = flagTrue(); break;
    case 82: goodsReference(mineDropper_->mine, KIND_MINE); break;
    case 83: getUIntValue(text, mineDropper_->hit_pts); break;

    // [Thruster]
    case 84: nickname(*thruster_); break;
    case 85: getUIntValue(text, thruster_->ids_name); break;
    case 86: getUIntValue(text, thruster_->ids_info); break;
    case 87: getUIntValue(text, thruster_->hit_pts); break;
    case 88: getUIntValue(text, thruster_->max_force); break;
    case 89: getFloatValue(text, thruster_->power_usage); break;
    case 90: thruster_->lootable = flagTrue(); break;

    // [Explosion]
    case 91:
        getPooledWordValue(text, store_, explosion_->nickname);
        store_.enterNickname(store_.explosionMap, explosion_, "explosion");
        break;
    case 92: getUIntValue(text, explosion_->strength); break;
    case 93: getUIntValue(text, explosion_->radius); break;
    case 94: getFloatValue(text, explosion_->hull_damage); break;
    case 95: energyDamage(explosion_->energy_damage, explosion_->hull_damage); break;

    // [Power]
    case 96: nickname(*power_); break;
    case 97: getUIntValue(text, power_->capacity); break;
    case 98: getUIntValue(text, power_->charge_rate); break;
    case 99: getUIntValue(text, power_->thrust_capacity); break;
    case 100: getUIntValue(text, power_->thrust_charge_rate); break;

    // [Motor]: found by walking the list, so it enters no map.
    case 101: getPooledWordValue(text, store_, motor_->nickname); break;
    case 102: getFloatValue(text, motor_->lifetime); break;
    case 103: getFloatValue(text, motor_->accel); break;
    case 104: getFloatValue(text, motor_->delay); break;

    // [Engine]
    case 105: nickname(*engine_); break;
    case 106: getFloatValue(text, engine_->max_force); break;
    case 107: getFloatValue(text, engine_->linear_drag); break;
    case 108: getFloatValue(text, engine_->reverse_fraction); break;
    case 109: getFloatValue(text, engine_->cruise_charge_time); break;

    default:
        break;
    }
}

template <class T> T* CEquipmentLexer::begin(CKindList<T>& list, Condition section)
{
    condition = section;
    return list.append();
}

template <class T>
T* CEquipmentLexer::beginEquipment(CKindList<T>& list, EquipmentKind kind, Condition section)
{
    T* record = begin(list, section);
    record->kind = kind;
    return record;
}

void CEquipmentLexer::header(int rule)
{
    switch (rule) {
    case 2: commodity_ = beginEquipment(store_.commodities, KIND_COMMODITY, InCommodity); break;
    case 3: gun_ = beginEquipment(store_.guns, KIND_GUN, InGun); break;
    case 4: shield_ = beginEquipment(store_.shields, KIND_SHIELD, InShield); break;
    case 5: munition_ = beginEquipment(store_.munitions, KIND_MUNITION, InMunition); break;
    case 6: mine_ = beginEquipment(store_.mines, KIND_MINE, InMine); break;
    case 7: mineDropper_ = beginEquipment(store_.mineDroppers, KIND_MINE_DROPPER, InMineDropper); break;
    case 8: thruster_ = beginEquipment(store_.thrusters, KIND_THRUSTER, InThruster); break;
    case 9: explosion_ = begin(store_.explosions, InExplosion); break;
    case 10: power_ = beginEquipment(store_.powers, KIND_POWER, InPower); break;
    case 11:
        motor_ = begin(store_.motors, InMotor);
        motor_->key = store_.motors.count();
        break;
    case 12: engine_ = beginEquipment(store_.engines, KIND_ENGINE, InEngine); break;
    default: break;
    }
}

// A later record of the same nickname takes over the map entry.
void CEquipmentLexer::nickname(EquipmentRec& record)
{
    getPooledWordValue(text, store_, record.nickname);
    store_.enterGood(&record);
}

bool CEquipmentLexer::flagTrue()
{
    getWordValue(text, scratch_);
    return scratch_ == "true";
}

// The goods map holds every kind, so a name of the wrong kind is treated as not found: the
// field's readers rely on its type.
template <class T> void CEquipmentLexer::goodsReference(T*& field, EquipmentKind kind)
{
    getWordValue(text, scratch_);
    EquipmentRec* found = store_.goods.get(scratch_);
    if (found && found->kind == kind)
        field = static_cast<T*>(found);
}

// The class is the number ending the hardpoint type; the type word says gun, turret or torpedo.
void CEquipmentLexer::gunType(GunRec& gun)
{
    getUIntValue(text, gun.gun_class);
    getWordValue(text, scratch_);
    const std::string_view type(scratch_);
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
    if (gun.refire_delay != 0)
        gun.refire_delay = 1.0f / gun.refire_delay;
}

// No energy damage of its own means half the hull damage read so far.
void CEquipmentLexer::energyDamage(float& energy, float hull)
{
    getFloatValue(text, energy);
    if (energy == 0)
        energy = hull * 0.5f;
}

void CEquipmentLexer::shieldType(ShieldRec& shield)
{
    getWordValue(text, scratch_);
    if (ShieldTypeRec** found = store_.shieldTypeMap.lookup(scratch_))
        shield.shield_type = *found;
}

void CEquipmentLexer::explosion(ExplosionRec*& field)
{
    getWordValue(text, scratch_);
    if (ExplosionRec** found = store_.explosionMap.lookup(scratch_))
        field = *found;
}

// The first motor of that name in list order.
void CEquipmentLexer::motor(MunitionRec& munition)
{
    getWordValue(text, scratch_);
    for (MotorRec& motor : store_.motors)
        if (motor.nickname && scratch_ == motor.nickname) {
            munition.motor = &motor;
            return;
        }
}

void CEquipmentLexer::weaponType(MunitionRec& munition)
{
    getWordValue(text, scratch_);
    if (WeaponTypeRec** found = store_.weaponTypeMap.lookup(scratch_))
        munition.weapon_type = *found;
}
