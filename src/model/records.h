#pragma once
#include "model/chunk_list.h"

#include <cstdint>

// Game records: plain structures, zero when created, filled by the grammars or the cache reader.
// Texts point into the store's arena; references are plain pointers, null when nothing was found.

enum EquipmentKind : uint32_t {
    KIND_NONE = 0,
    KIND_COMMODITY = 1,
    KIND_GUN = 2,
    KIND_SHIELD = 3,
    KIND_MUNITION = 4,
    KIND_MINE = 5,
    KIND_MINE_DROPPER = 6,
    KIND_THRUSTER = 7,
    KIND_SHIP = 8,
    KIND_SHIP_HULL = 9,
    KIND_SHIP_PACKAGE = 10,
    KIND_POWER = 12,
    KIND_ENGINE = 13,
};

struct ShieldTypeRec;
struct WeaponTypeRec;
struct ExplosionRec;
struct MotorRec;
struct MunitionRec;
struct MineRec;
struct ShipPackageRec;
struct ShipHullRec;
struct ShipRec;
struct PowerRec;
struct EngineRec;
struct HardpointRec;
struct HpTypeRec;
struct SystemRec;
struct FactionRec;
struct BaseRec;
struct MarketGoodRec;
struct RepHackRec;
struct LoadoutRec;
struct NpcShipRec;

// Common head of every equipment-like record.
struct EquipmentRec {
    uint32_t kind;
    uint32_t ids_name;
    uint32_t ids_info;
    const char* nickname;
    int32_t hit_pts;
    float price;
    int32_t jump_dist;
    uint32_t lootable;
};

struct CommodityRec : EquipmentRec {
    float good_sell_price;
    float good_buy_price;
    float best_sell_factor;
    float best_buy_factor;
};

struct GunRec : EquipmentRec {
    int32_t gun_class;
    uint32_t type;
    float damage_per_fire;
    float power_usage;
    float refire_delay;
    float muzzle_velocity;
    float toughness;
    uint32_t gun_lootable;
    MunitionRec* projectile;
};

struct MineDropperRec : GunRec {
    MineRec* mine;
};

struct MunitionRec : EquipmentRec {
    uint32_t requires_ammo;
    int32_t detonation_dist;
    float lifetime;
    uint32_t seeker;
    int32_t time_to_lock;
    int32_t seeker_range;
    int32_t seeker_fov_deg;
    float max_angular_velocity;
    float hull_damage;
    float energy_damage;
    float max_speed;
    float max_range;
    WeaponTypeRec* weapon_type;
    ExplosionRec* explosion;
    MotorRec* motor;
};

struct MineRec : EquipmentRec {
    uint32_t requires_ammo;
    int32_t detonation_dist;
    int32_t lifetime;
    int32_t owner_safe_time;
    float linear_drag;
    int32_t seek_dist;
    int32_t top_speed;
    int32_t acceleration;
    ExplosionRec* explosion;
};

struct ShieldRec : EquipmentRec {
    ShieldTypeRec* shield_type;
    int32_t shield_class;
    int32_t regeneration_rate;
    int32_t max_capacity;
    float toughness;
    int32_t offline_rebuild_time;
    int32_t rebuild_power_draw;
    int32_t constant_power_draw;
};

struct ThrusterRec : EquipmentRec {
    int32_t max_force;
    float power_usage;
};

struct PowerRec : EquipmentRec {
    int32_t capacity;
    int32_t charge_rate;
    uint32_t thrust_capacity;
    uint32_t thrust_charge_rate;
    // The [Power] section's own name and card; the head's ids stay those the goods give, so the
    // market lists show a power plant as they always have.
    uint32_t plant_ids_name;
    uint32_t plant_ids_info;
};

struct EngineRec : EquipmentRec {
    float max_force;
    float linear_drag;
    float reverse_fraction;
    float cruise_charge_time;
};

struct ExplosionRec {
    const char* nickname;
    int32_t strength;
    int32_t radius;
    float hull_damage;
    float energy_damage;
};

struct MotorRec {
    uint32_t key;
    const char* nickname;
    float lifetime;
    float accel;
    float delay;
};

struct ShieldTypeRec {
    const char* name;
};

struct ShieldModRec {
    ShieldTypeRec* shield_type;
    float modifier;
};

struct WeaponTypeRec {
    const char* nickname;
    CChunkList<ShieldModRec> shield_mods;
};

struct HardpointRec {
    uint32_t key;
    const char* name;
};

struct HpTypeRec {
    uint32_t key;
    uint32_t class_number;
    uint32_t category;
    const char* name;
};

struct ShipHardpointRec {
    HardpointRec* hardpoint;
    CChunkList<HpTypeRec*> mountable;
};

struct ShipRec : EquipmentRec {
    uint32_t ids_info1;
    int32_t ship_class;
    const char* type;
    int32_t hold_size;
    int32_t nanobot_limit;
    int32_t shield_battery_limit;
    float max_angular_speed;
    float time_to_90pct;
    float angle_in_half_second;
    float impulse_speed;
    float nudge_force;
    float strafe_force;
    ShipPackageRec* package;
    CChunkList<ShipHardpointRec> hardpoints;
};

struct ShipHullRec : EquipmentRec {
    ShipRec* ship;
};

// One equipment line of a loadout (equip, cargo) or of a ship package (addon).
struct EquipLineRec {
    const char* nickname;  // the item as the line names it, lowercased
    EquipmentRec* item;    // null when no record has that nickname
    const char* hardpoint; // empty for none
    int32_t count;
    uint32_t cargo; // 1 for a cargo line, which mounts nothing
};

struct ShipPackageRec : EquipmentRec {
    ShipHullRec* hull;
    PowerRec* power;
    EngineRec* engine;
    CChunkList<EquipmentRec*> addons;
    // Every addon line, unknown items too: what a player gets with the ship.
    CChunkList<EquipLineRec> lines;
};

// What a ship or solar object carries.
struct LoadoutRec {
    const char* nickname;
    const char* archetype; // lowercased; empty for none
    uint32_t solar_uses;   // star system objects that name it
    uint32_t npc_uses;     // NPC ships that name it
    CChunkList<EquipLineRec> items;
};

// An NPC ship the game fields: a ship with a loadout at a level.
struct NpcShipRec {
    const char* nickname;
    const char* ship_name; // ship_archetype as written, lowercased
    ShipRec* ship;
    const char* loadout_name;
    LoadoutRec* loadout;
    int32_t level;                    // the number of `level` (d5 is 5)
    const char* npc_class;            // the line's values as written
    CChunkList<FactionRec*> factions; // whose faction_prop lists it
};

struct SystemRec {
    uint32_t strid_name;
    uint32_t ids_info;
    const char* nickname;
    const char* file;
};

struct MarketGoodRec {
    EquipmentRec* good;
    BaseRec* base;
    float level_req;
    float rep_req;
    float stock_min;
    float stock_max;
    float trade_flag;
    float price_modifier;
};

struct FactionRepRec {
    FactionRec* faction;
    float rep;
    float empathy_rate;
};

struct RepHackRec {
    BaseRec* base;
    float probability;
};

struct FactionRec {
    uint32_t key;
    uint32_t ids_name;
    uint32_t ids_short_name;
    uint32_t ids_info;
    const char* nickname;
    float object_destruction;
    float random_mission_success;
    float random_mission_failure;
    float random_mission_abortion;
    CChunkList<FactionRepRec> reps;
    CChunkList<RepHackRec*> rep_hacks;
};

class CMarketMap;

struct BaseRec {
    uint32_t key;
    uint32_t strid_name;
    uint32_t ids_info;
    const char* nickname;
    SystemRec* system;
    FactionRec* reputation;
    FactionRec* faction;
    CMarketMap* market;
};
