#pragma once
// The cache file's layout, written once: every section and every field of every record in file
// order. The writer, the reader and the measure of a record's least size all walk these lists,
// so no direction can write a field that another reads differently. IO is the direction; each
// field goes through the IO overload that its type chooses (a float is always four bytes of
// float), and every link to another record is stored as `linkOf` says for the record's type.
#include "model/game_data.h"
#include "model/records.h"
#include "model/resource_dll.h"

#include <type_traits>
#include <vector>

namespace cache {

// How a field that points at another record is stored.
enum class Link {
    Position, // u32: the record's 1-based position in its list, 0 for none
    Key,      // u32: the record's key, 0 for none
    Nickname, // the record's nickname as a reference text, empty for none
};
template <class T> inline constexpr Link linkOf = Link::Position;
template <> inline constexpr Link linkOf<HardpointRec> = Link::Key;
template <> inline constexpr Link linkOf<HpTypeRec> = Link::Key;
template <> inline constexpr Link linkOf<FactionRec> = Link::Key;
template <> inline constexpr Link linkOf<BaseRec> = Link::Key;
template <> inline constexpr Link linkOf<ExplosionRec> = Link::Nickname;
template <> inline constexpr Link linkOf<SystemRec> = Link::Nickname;
template <> inline constexpr Link linkOf<EquipmentRec> = Link::Nickname;

// The list of the store whose records a Position or Key link counts in.
template <class T, class Store> auto& listOf(Store& d)
{
    if constexpr (std::is_same_v<T, ShieldTypeRec>)
        return d.shieldTypes;
    else if constexpr (std::is_same_v<T, WeaponTypeRec>)
        return d.weaponTypes;
    else if constexpr (std::is_same_v<T, MotorRec>)
        return d.motors;
    else if constexpr (std::is_same_v<T, MunitionRec>)
        return d.munitions;
    else if constexpr (std::is_same_v<T, MineRec>)
        return d.mines;
    else if constexpr (std::is_same_v<T, HpTypeRec>)
        return d.hpTypes;
    else if constexpr (std::is_same_v<T, HardpointRec>)
        return d.hardpoints;
    else if constexpr (std::is_same_v<T, ShipRec>)
        return d.ships;
    else if constexpr (std::is_same_v<T, ShipHullRec>)
        return d.shipHulls;
    else if constexpr (std::is_same_v<T, PowerRec>)
        return d.powers;
    else if constexpr (std::is_same_v<T, EngineRec>)
        return d.engines;
    else
        static_assert(sizeof(T) == 0, "no list for this link");
}

// A record as a direction sees it: the writer only reads it.
template <class IO, class T> using Rec = std::conditional_t<IO::kWrites, const T, T>;

// The operations every direction offers:
//   io(field)           u16, u32, i32 and float fields; a pointer to a record, stored as linkOf says
//   io.text(field)      the record's own text (u16 length, the bytes)
//   io.word(field)      a shared word (ship types), as a reference text
//   io.bytes32(field)   a std::string with a u32 length
//   io.position16(field) a Position link in a u16
//   io.laterKey(field)  a Key link resolved once the whole file is read
//   io.list(field)      a record's own list of entries: u16 count, each entry's fields
//   io.owned(field)     an entry held by pointer whose record the entry owns
//   io.market(base)     a base's market: u32 count, each good's fields
//   io.section(list)    one section of the file: u32 count, each record's fields
//   io.words(map)       the shared words: u32 count, each word's text

template <class IO> void head(IO& io, Rec<IO, EquipmentRec>& r)
{
    io(r.kind);
    io(r.ids_name);
    io(r.ids_info);
    io.text(r.nickname);
    io(r.hit_pts);
    io(r.price);
    io(r.jump_dist);
    io(r.lootable);
}

template <class IO> void fields(IO& io, Rec<IO, ResourceDll>& r)
{
    io(r.flags);
    io.bytes32(r.name);
}

template <class IO> void fields(IO& io, Rec<IO, ShieldTypeRec>& r) { io.text(r.name); }

template <class IO> void fields(IO& io, Rec<IO, ShieldModRec>& r)
{
    io.position16(r.shield_type);
    io(r.modifier);
}

template <class IO> void fields(IO& io, Rec<IO, WeaponTypeRec>& r)
{
    io.text(r.nickname);
    io.list(r.shield_mods);
}

template <class IO> void fields(IO& io, Rec<IO, CommodityRec>& r)
{
    head(io, r);
    io(r.good_sell_price);
    io(r.good_buy_price);
    io(r.best_sell_factor);
    io(r.best_buy_factor);
}

template <class IO> void fields(IO& io, Rec<IO, ExplosionRec>& r)
{
    io.text(r.nickname);
    io(r.strength);
    io(r.radius);
    io(r.hull_damage);
    io(r.energy_damage);
}

template <class IO> void fields(IO& io, Rec<IO, MotorRec>& r)
{
    io(r.key);
    io.text(r.nickname);
    io(r.lifetime);
    io(r.accel);
    io(r.delay);
}

template <class IO> void fields(IO& io, Rec<IO, MunitionRec>& r)
{
    head(io, r);
    io(r.requires_ammo);
    io(r.detonation_dist);
    io(r.lifetime);
    io(r.seeker);
    io(r.time_to_lock);
    io(r.seeker_range);
    io(r.seeker_fov_deg);
    io(r.max_angular_velocity);
    io(r.hull_damage);
    io(r.energy_damage);
    io(r.max_speed);
    io(r.max_range);
    io(r.weapon_type);
    io(r.explosion);
    io(r.motor);
}

template <class IO> void fields(IO& io, Rec<IO, MineRec>& r)
{
    head(io, r);
    io(r.requires_ammo);
    io(r.detonation_dist);
    io(r.lifetime);
    io(r.owner_safe_time);
    io(r.linear_drag);
    io(r.seek_dist);
    io(r.top_speed);
    io(r.acceleration);
    io(r.explosion);
}

template <class IO> void fields(IO& io, Rec<IO, GunRec>& r)
{
    head(io, r);
    io(r.gun_class);
    io(r.type);
    io(r.damage_per_fire);
    io(r.power_usage);
    io(r.refire_delay);
    io(r.muzzle_velocity);
    io(r.toughness);
    io(r.gun_lootable);
    io(r.projectile);
}

template <class IO> void fields(IO& io, Rec<IO, MineDropperRec>& r)
{
    fields<IO>(io, static_cast<Rec<IO, GunRec>&>(r));
    io(r.mine);
}

template <class IO> void fields(IO& io, Rec<IO, ShieldRec>& r)
{
    head(io, r);
    io(r.shield_type);
    io(r.shield_class);
    io(r.regeneration_rate);
    io(r.max_capacity);
    io(r.toughness);
    io(r.offline_rebuild_time);
    io(r.rebuild_power_draw);
    io(r.constant_power_draw);
}

template <class IO> void fields(IO& io, Rec<IO, ThrusterRec>& r)
{
    head(io, r);
    io(r.max_force);
    io(r.power_usage);
}

template <class IO> void fields(IO& io, Rec<IO, HpTypeRec>& r)
{
    io(r.key);
    io(r.class_number);
    io(r.category);
    io.text(r.name);
}

template <class IO> void fields(IO& io, Rec<IO, HardpointRec>& r)
{
    io(r.key);
    io.text(r.name);
}

// A class a hardpoint can mount.
template <class IO> void fields(IO& io, Rec<IO, HpTypeRec*>& r) { io(r); }

template <class IO> void fields(IO& io, Rec<IO, ShipHardpointRec>& r)
{
    io(r.hardpoint);
    io.list(r.mountable);
}

template <class IO> void fields(IO& io, Rec<IO, ShipRec>& r)
{
    head(io, r);
    io(r.ids_info1);
    io(r.ship_class);
    io.word(r.type);
    io(r.hold_size);
    io(r.nanobot_limit);
    io(r.shield_battery_limit);
    io(r.max_angular_speed);
    io(r.time_to_90pct);
    io(r.angle_in_half_second);
    io(r.nudge_force);
    io(r.strafe_force);
    io.list(r.hardpoints);
}

template <class IO> void fields(IO& io, Rec<IO, ShipHullRec>& r)
{
    head(io, r);
    io(r.ship);
}

template <class IO> void fields(IO& io, Rec<IO, PowerRec>& r)
{
    head(io, r);
    io(r.capacity);
    io(r.charge_rate);
    io(r.thrust_capacity);
    io(r.thrust_charge_rate);
}

template <class IO> void fields(IO& io, Rec<IO, EngineRec>& r)
{
    head(io, r);
    io(r.max_force);
    io(r.linear_drag);
    io(r.reverse_fraction);
    io(r.cruise_charge_time);
}

template <class IO> void fields(IO& io, Rec<IO, ShipPackageRec>& r)
{
    head(io, r);
    io(r.hull);
    io(r.power);
    io(r.engine);
}

template <class IO> void fields(IO& io, Rec<IO, FactionRepRec>& r)
{
    io.laterKey(r.faction);
    io(r.rep);
    io(r.empathy_rate);
}

template <class IO> void fields(IO& io, Rec<IO, RepHackRec>& r)
{
    io.laterKey(r.base);
    io(r.probability);
}

template <class IO> void fields(IO& io, Rec<IO, RepHackRec*>& r) { io.owned(r); }

template <class IO> void fields(IO& io, Rec<IO, FactionRec>& r)
{
    io(r.ids_name);
    io(r.ids_short_name);
    io(r.ids_info);
    io.text(r.nickname);
    io(r.key);
    io(r.object_destruction);
    io(r.random_mission_success);
    io(r.random_mission_failure);
    io(r.random_mission_abortion);
    io.list(r.reps);
    io.list(r.rep_hacks);
}

template <class IO> void fields(IO& io, Rec<IO, SystemRec>& r)
{
    io(r.strid_name);
    io(r.ids_info);
    io.text(r.nickname);
}

template <class IO> void fields(IO& io, Rec<IO, MarketGoodRec>& r)
{
    io(r.good);
    io(r.level_req);
    io(r.rep_req);
    io(r.stock_min);
    io(r.stock_max);
    io(r.trade_flag);
    io(r.price_modifier);
}

template <class IO> void fields(IO& io, Rec<IO, BaseRec>& r)
{
    io(r.strid_name);
    io(r.ids_info);
    io.text(r.nickname);
    io(r.system);
    io(r.reputation);
    io(r.faction);
    io.market(r);
    io(r.key);
}

// The file after its magic and version.
template <class IO>
void file(IO& io, Rec<IO, std::vector<ResourceDll>>& dlls, Rec<IO, CGameData>& d)
{
    io.section(dlls);
    io.section(d.shieldTypes);
    io.section(d.weaponTypes);
    io.section(d.commodities);
    io.section(d.explosions);
    io.section(d.motors);
    io.section(d.munitions);
    io.section(d.mines);
    io.section(d.guns);
    io.section(d.mineDroppers);
    io.section(d.shields);
    io.section(d.thrusters);
    io.section(d.hpTypes);
    io.section(d.hardpoints);
    io.words(d.sharedWords);
    io.section(d.ships);
    io.section(d.shipHulls);
    io.section(d.powers);
    io.section(d.engines);
    io.section(d.shipPackages);
    io.section(d.factions);
    io.section(d.systems);
    io.section(d.bases);
}

} // namespace cache
