#include "model/cache_file.h"

#include "model/cache_format.h"
#include "model/game_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace cache {
namespace {

class Writer {
public:
    std::string out;

    void u16(uint16_t v) { raw(&v, 2); }
    void u32(uint32_t v) { raw(&v, 4); }
    void i32(int32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    void text(const char* s, std::size_t cap = 0xffff)
    {
        const std::size_t n = s ? std::min(std::strlen(s), cap) : 0;
        u16(static_cast<uint16_t>(n));
        out.append(s ? s : "", n);
    }
    void reference(const char* s) { text(s, kReferenceCap); }
    template <class T> void count(const CChunkList<T>& list) { u32(list.count()); }

private:
    void raw(const void* p, std::size_t n)
    {
        // The file is little-endian; so are the machines we build for.
        static_assert(std::endian::native == std::endian::little);
        out.append(static_cast<const char*>(p), n);
    }
};

// The 1-based positions of a list's records, 0 for none; one walk of the list, not one per lookup.
template <class T> class PositionOf {
public:
    explicit PositionOf(const CChunkList<T>& list)
    {
        positions_.reserve(list.count());
        uint32_t position = 0;
        for (const T& element : list)
            positions_.emplace(&element, ++position);
    }
    uint32_t operator()(const T* target) const
    {
        const auto found = positions_.find(target);
        return found == positions_.end() ? 0 : found->second;
    }

private:
    std::unordered_map<const T*, uint32_t> positions_;
};

// The positions of every list that other records refer to.
struct Positions {
    explicit Positions(const CGameData& d)
        : shieldType(d.shieldTypes), weaponType(d.weaponTypes), motor(d.motors), munition(d.munitions),
          mine(d.mines), ship(d.ships), shipHull(d.shipHulls), power(d.powers), engine(d.engines)
    {
    }
    PositionOf<ShieldTypeRec> shieldType;
    PositionOf<WeaponTypeRec> weaponType;
    PositionOf<MotorRec> motor;
    PositionOf<MunitionRec> munition;
    PositionOf<MineRec> mine;
    PositionOf<ShipRec> ship;
    PositionOf<ShipHullRec> shipHull;
    PositionOf<PowerRec> power;
    PositionOf<EngineRec> engine;
};

void writeHead(Writer& w, const EquipmentRec& r)
{
    w.u32(r.kind);
    w.u32(r.ids_name);
    w.u32(r.ids_info);
    w.text(r.nickname);
    w.i32(r.hit_pts);
    w.f32(r.price);
    w.i32(r.jump_dist);
    w.u32(r.lootable);
}

void writeGun(Writer& w, const Positions& at, const GunRec& g)
{
    writeHead(w, g);
    w.i32(g.gun_class);
    w.u32(g.type);
    w.f32(g.damage_per_fire);
    w.f32(g.power_usage);
    w.f32(g.refire_delay);
    w.f32(g.muzzle_velocity);
    w.f32(g.toughness);
    w.u32(g.gun_lootable);
    w.u32(at.munition(g.projectile));
}

// ---------------------------------------------------------------------------------- reading

} // namespace

std::string write(const CGameData& d, const std::vector<ResourceDll>& dlls)
{
    const Positions at(d);
    Writer w;
    w.out.append(kMagic);
    w.u16(kVersion);

    w.u32(static_cast<uint32_t>(dlls.size()));
    for (const ResourceDll& dll : dlls) {
        w.u32(dll.flags);
        w.u32(static_cast<uint32_t>(dll.name.size()));
        w.out.append(dll.name);
    }

    w.count(d.shieldTypes);
    for (const ShieldTypeRec& s : d.shieldTypes)
        w.text(s.name);

    w.count(d.weaponTypes);
    for (const WeaponTypeRec& t : d.weaponTypes) {
        w.text(t.nickname);
        w.u16(static_cast<uint16_t>(t.shield_mods.count()));
        for (const ShieldModRec& m : t.shield_mods) {
            w.u16(static_cast<uint16_t>(at.shieldType(m.shield_type)));
            w.f32(m.modifier);
        }
    }

    w.count(d.commodities);
    for (const CommodityRec& c : d.commodities) {
        writeHead(w, c);
        w.f32(c.good_sell_price);
        w.f32(c.good_buy_price);
        w.f32(c.best_sell_factor);
        w.f32(c.best_buy_factor);
    }

    w.count(d.explosions);
    for (const ExplosionRec& e : d.explosions) {
        w.text(e.nickname);
        w.i32(e.strength);
        w.i32(e.radius);
        w.f32(e.hull_damage);
        w.f32(e.energy_damage);
    }

    w.count(d.motors);
    for (const MotorRec& m : d.motors) {
        w.u32(m.key);
        w.text(m.nickname);
        w.f32(m.lifetime);
        w.f32(m.accel);
        w.f32(m.delay);
    }

    w.count(d.munitions);
    for (const MunitionRec& m : d.munitions) {
        writeHead(w, m);
        w.u32(m.requires_ammo);
        w.i32(m.detonation_dist);
        w.f32(m.lifetime);
        w.u32(m.seeker);
        w.i32(m.time_to_lock);
        w.i32(m.seeker_range);
        w.i32(m.seeker_fov_deg);
        w.f32(m.max_angular_velocity);
        w.f32(m.hull_damage);
        w.f32(m.energy_damage);
        w.f32(m.max_speed);
        w.f32(m.max_range);
        w.u32(at.weaponType(m.weapon_type));
        w.reference(m.explosion ? m.explosion->nickname : nullptr);
        w.u32(at.motor(m.motor));
    }

    w.count(d.mines);
    for (const MineRec& m : d.mines) {
        writeHead(w, m);
        w.u32(m.requires_ammo);
        w.i32(m.detonation_dist);
        w.i32(m.lifetime);
        w.i32(m.owner_safe_time);
        w.f32(m.linear_drag);
        w.i32(m.seek_dist);
        w.i32(m.top_speed);
        w.i32(m.acceleration);
        w.reference(m.explosion ? m.explosion->nickname : nullptr);
    }

    w.count(d.guns);
    for (const GunRec& g : d.guns)
        writeGun(w, at, g);

    w.count(d.mineDroppers);
    for (const MineDropperRec& m : d.mineDroppers) {
        writeGun(w, at, m);
        w.u32(at.mine(m.mine));
    }

    w.count(d.shields);
    for (const ShieldRec& s : d.shields) {
        writeHead(w, s);
        w.u32(at.shieldType(s.shield_type));
        w.i32(s.shield_class);
        w.i32(s.regeneration_rate);
        w.i32(s.max_capacity);
        w.f32(s.toughness);
        w.i32(s.offline_rebuild_time);
        w.i32(s.rebuild_power_draw);
        w.i32(s.constant_power_draw);
    }

    w.count(d.thrusters);
    for (const ThrusterRec& t : d.thrusters) {
        writeHead(w, t);
        w.i32(t.max_force);
        w.f32(t.power_usage);
    }

    w.count(d.hpTypes);
    for (const HpTypeRec& h : d.hpTypes) {
        w.u32(h.key);
        w.u32(h.class_number);
        w.u32(h.category);
        w.text(h.name);
    }

    w.count(d.hardpoints);
    for (const HardpointRec& h : d.hardpoints) {
        w.u32(h.key);
        w.text(h.name);
    }

    w.u32(d.sharedWords.size());
    d.sharedWords.forEach([&](std::string_view, const char* word) { w.text(word); });

    w.count(d.ships);
    for (const ShipRec& s : d.ships) {
        writeHead(w, s);
        w.u32(s.ids_info1);
        w.i32(s.ship_class);
        w.reference(s.type);
        w.i32(s.hold_size);
        w.i32(s.nanobot_limit);
        w.i32(s.shield_battery_limit);
        w.f32(s.max_angular_speed);
        w.f32(s.time_to_90pct);
        w.f32(s.angle_in_half_second);
        w.f32(s.nudge_force);
        w.f32(s.strafe_force);
        w.u16(static_cast<uint16_t>(s.hardpoints.count()));
        for (const ShipHardpointRec& h : s.hardpoints) {
            w.u32(h.hardpoint ? h.hardpoint->key : 0);
            w.u16(static_cast<uint16_t>(h.mountable.count()));
            for (const HpTypeRec* t : h.mountable)
                w.u32(t ? t->key : 0);
        }
    }

    w.count(d.shipHulls);
    for (const ShipHullRec& h : d.shipHulls) {
        writeHead(w, h);
        w.u32(at.ship(h.ship));
    }

    w.count(d.powers);
    for (const PowerRec& p : d.powers) {
        writeHead(w, p);
        w.i32(p.capacity);
        w.i32(p.charge_rate);
        w.u32(p.thrust_capacity);
        w.u32(p.thrust_charge_rate);
    }

    w.count(d.engines);
    for (const EngineRec& e : d.engines) {
        writeHead(w, e);
        w.f32(e.max_force);
        w.f32(e.linear_drag);
        w.f32(e.reverse_fraction);
        w.f32(e.cruise_charge_time);
    }

    w.count(d.shipPackages);
    for (const ShipPackageRec& p : d.shipPackages) {
        writeHead(w, p);
        w.u32(at.shipHull(p.hull));
        w.u32(at.power(p.power));
        w.u32(at.engine(p.engine));
    }

    w.count(d.factions);
    for (const FactionRec& f : d.factions) {
        w.u32(f.ids_name);
        w.u32(f.ids_short_name);
        w.u32(f.ids_info);
        w.text(f.nickname);
        w.u32(f.key);
        w.f32(f.object_destruction);
        w.f32(f.random_mission_success);
        w.f32(f.random_mission_failure);
        w.f32(f.random_mission_abortion);
        w.u16(static_cast<uint16_t>(f.reps.count()));
        for (const FactionRepRec& r : f.reps) {
            w.u32(r.faction ? r.faction->key : 0);
            w.f32(r.rep);
            w.f32(r.empathy_rate);
        }
        w.u16(static_cast<uint16_t>(f.rep_hacks.count()));
        for (const RepHackRec* h : f.rep_hacks) {
            w.u32(h && h->base ? h->base->key : 0);
            w.f32(h ? h->probability : 0.0f);
        }
    }

    w.count(d.systems);
    for (const SystemRec& s : d.systems) {
        w.u32(s.strid_name);
        w.u32(s.ids_info);
        w.text(s.nickname);
    }

    w.count(d.bases);
    for (const BaseRec& b : d.bases) {
        w.u32(b.strid_name);
        w.u32(b.ids_info);
        w.text(b.nickname);
        w.reference(b.system ? b.system->nickname : nullptr);
        w.u32(b.reputation ? b.reputation->key : 0);
        w.u32(b.faction ? b.faction->key : 0);
        w.u32(b.market ? b.market->size() : 0);
        if (b.market)
            b.market->forEach([&](const EquipmentRec*, MarketGoodRec* g) {
                w.reference(g->good ? g->good->nickname : nullptr);
                w.f32(g->level_req);
                w.f32(g->rep_req);
                w.f32(g->stock_min);
                w.f32(g->stock_max);
                w.f32(g->trade_flag);
                w.f32(g->price_modifier);
            });
        w.u32(b.key);
    }
    return std::move(w.out);
}

} // namespace cache
