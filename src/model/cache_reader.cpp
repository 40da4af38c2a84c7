#include "model/cache_file.h"

#include "model/byte_reader.h"
#include "model/cache_format.h"
#include "model/game_data.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace cache {
namespace {

class Reader {
public:
    Reader(std::string_view bytes, CGameData& d) : in_(bytes), d_(d) {}

    bool ok = true;

    uint16_t u16() { uint16_t v = 0; ok = in_.u16(v) && ok; return v; }
    uint32_t u32() { uint32_t v = 0; ok = in_.u32(v) && ok; return v; }
    int32_t i32() { int32_t v = 0; ok = in_.i32(v) && ok; return v; }
    float f32() { float v = 0; ok = in_.f32(v) && ok; return v; }

    std::string_view bytes(std::size_t n)
    {
        std::string_view v;
        ok = in_.bytes(n, v) && ok;
        return v;
    }
    // A record's own text, copied into the arena.
    const char* text()
    {
        const std::string_view v = bytes(u16());
        return ok ? d_.arena.copy(v) : nullptr;
    }
    // A reference text: at most 4096 bytes count; empty for none.
    std::string_view reference()
    {
        const uint16_t n = u16();
        if (n > kReferenceCap) {
            ok = false;
            return {};
        }
        return bytes(n);
    }

    // A section's record count, refused when the bytes left cannot hold that many records of at
    // least minSize bytes each.
    uint32_t count(std::size_t minSize)
    {
        const uint32_t n = u32();
        if (ok && minSize && n > in_.left() / minSize)
            ok = false;
        return ok ? n : 0;
    }

    std::size_t left() const { return in_.left(); }

private:
    ByteReader in_;
    CGameData& d_;
};

constexpr std::size_t kHeadSize = 4 * 3 + 2 + 4 * 4;

template <class T> T* lookupIn(const CTextMap<T*>& map, std::string_view key)
{
    if (key.empty())
        return nullptr;
    T** found = map.lookup(key);
    return found ? *found : nullptr;
}

// A complete list's records by 1-based position (null for 0 or beyond the count), without walking
// the list for each reference.
template <class T> class AtPosition {
public:
    explicit AtPosition(const CChunkList<T>& list)
    {
        records_.reserve(list.count());
        for (T& element : list)
            records_.push_back(&element);
    }
    T* operator()(uint32_t position) const
    {
        return position == 0 || position > records_.size() ? nullptr : records_[position - 1];
    }

private:
    std::vector<T*> records_;
};

// A complete list's first record with each `key`.
template <class T> class WithKey {
public:
    explicit WithKey(const CChunkList<T>& list)
    {
        records_.reserve(list.count());
        for (T& element : list)
            records_.emplace(element.key, &element);
    }
    T* operator()(uint32_t key) const
    {
        const auto found = records_.find(key);
        return found == records_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<uint32_t, T*> records_;
};

void readHead(Reader& r, EquipmentRec& e)
{
    e.kind = r.u32();
    e.ids_name = r.u32();
    e.ids_info = r.u32();
    e.nickname = r.text();
    e.hit_pts = r.i32();
    e.price = r.f32();
    e.jump_dist = r.i32();
    e.lootable = r.u32();
}

void readGun(Reader& r, const AtPosition<MunitionRec>& munitionAt, GunRec& g)
{
    readHead(r, g);
    g.gun_class = r.i32();
    g.type = r.u32();
    g.damage_per_fire = r.f32();
    g.power_usage = r.f32();
    g.refire_delay = r.f32();
    g.muzzle_velocity = r.f32();
    g.toughness = r.f32();
    g.gun_lootable = r.u32();
    g.projectile = munitionAt(r.u32());
}

void registerGood(CGameData& d, EquipmentRec* e)
{
    if (e->nickname)
        d.goods.set(e->nickname, e);
}

template <class T> void registerNamed(CTextMap<T*>& map, T* record, const char* name)
{
    if (name)
        map.set(name, record);
}

} // namespace

ReadResult read(std::string_view bytes, CGameData& d, std::vector<ResourceDll>& dlls, PendingKeys& pending)
{
    Reader r(bytes, d);
    if (r.bytes(kMagic.size()) != kMagic || !r.ok)
        return ReadResult::Error;
    const uint16_t version = r.u16();
    if (!r.ok)
        return ReadResult::Error;
    if (version != kVersion)
        return ReadResult::OtherVersion;

    dlls.clear();
    for (uint32_t n = r.count(8); n--;) {
        ResourceDll dll;
        dll.flags = r.u32();
        dll.name = std::string(r.bytes(r.u32()));
        if (!r.ok)
            return ReadResult::Error;
        dlls.push_back(std::move(dll));
    }

    for (uint32_t n = r.count(2); n-- && r.ok;) {
        ShieldTypeRec* s = d.shieldTypes.append();
        s->name = r.text();
        registerNamed(d.shieldTypeMap, s, s->name);
    }

    const AtPosition shieldTypeAt(d.shieldTypes);
    for (uint32_t n = r.count(4); n-- && r.ok;) {
        WeaponTypeRec* t = d.weaponTypes.append();
        t->nickname = r.text();
        registerNamed(d.weaponTypeMap, t, t->nickname);
        for (uint16_t m = r.u16(); m-- && r.ok;) {
            if (r.left() < 6) {
                r.ok = false;
                break;
            }
            ShieldModRec* mod = d.shieldMods.appendTo(t->shield_mods);
            mod->shield_type = shieldTypeAt(r.u16());
            mod->modifier = r.f32();
        }
    }

    for (uint32_t n = r.count(kHeadSize + 16); n-- && r.ok;) {
        CommodityRec* c = d.commodities.append();
        readHead(r, *c);
        c->good_sell_price = r.f32();
        c->good_buy_price = r.f32();
        c->best_sell_factor = r.f32();
        c->best_buy_factor = r.f32();
        registerGood(d, c);
    }

    for (uint32_t n = r.count(18); n-- && r.ok;) {
        ExplosionRec* e = d.explosions.append();
        e->nickname = r.text();
        e->strength = r.i32();
        e->radius = r.i32();
        e->hull_damage = r.f32();
        e->energy_damage = r.f32();
        registerNamed(d.explosionMap, e, e->nickname);
    }

    for (uint32_t n = r.count(18); n-- && r.ok;) {
        MotorRec* m = d.motors.append();
        m->key = r.u32();
        m->nickname = r.text();
        m->lifetime = r.f32();
        m->accel = r.f32();
        m->delay = r.f32();
    }

    const AtPosition weaponTypeAt(d.weaponTypes);
    const AtPosition motorAt(d.motors);
    for (uint32_t n = r.count(kHeadSize + 12 * 4 + 10); n-- && r.ok;) {
        MunitionRec* m = d.munitions.append();
        readHead(r, *m);
        m->requires_ammo = r.u32();
        m->detonation_dist = r.i32();
        m->lifetime = r.f32();
        m->seeker = r.u32();
        m->time_to_lock = r.i32();
        m->seeker_range = r.i32();
        m->seeker_fov_deg = r.i32();
        m->max_angular_velocity = r.f32();
        m->hull_damage = r.f32();
        m->energy_damage = r.f32();
        m->max_speed = r.f32();
        m->max_range = r.f32();
        m->weapon_type = weaponTypeAt(r.u32());
        m->explosion = lookupIn(d.explosionMap, r.reference());
        m->motor = motorAt(r.u32());
        registerGood(d, m);
    }

    for (uint32_t n = r.count(kHeadSize + 8 * 4 + 2); n-- && r.ok;) {
        MineRec* m = d.mines.append();
        readHead(r, *m);
        m->requires_ammo = r.u32();
        m->detonation_dist = r.i32();
        m->lifetime = r.i32();
        m->owner_safe_time = r.i32();
        m->linear_drag = r.f32();
        m->seek_dist = r.i32();
        m->top_speed = r.i32();
        m->acceleration = r.i32();
        m->explosion = lookupIn(d.explosionMap, r.reference());
        registerGood(d, m);
    }

    const AtPosition munitionAt(d.munitions);
    const AtPosition mineAt(d.mines);
    for (uint32_t n = r.count(kHeadSize + 9 * 4); n-- && r.ok;) {
        GunRec* g = d.guns.append();
        readGun(r, munitionAt, *g);
        registerGood(d, g);
    }

    for (uint32_t n = r.count(kHeadSize + 10 * 4); n-- && r.ok;) {
        MineDropperRec* m = d.mineDroppers.append();
        readGun(r, munitionAt, *m);
        m->mine = mineAt(r.u32());
        registerGood(d, m);
    }

    for (uint32_t n = r.count(kHeadSize + 8 * 4); n-- && r.ok;) {
        ShieldRec* s = d.shields.append();
        readHead(r, *s);
        s->shield_type = shieldTypeAt(r.u32());
        s->shield_class = r.i32();
        s->regeneration_rate = r.i32();
        s->max_capacity = r.i32();
        s->toughness = r.f32();
        s->offline_rebuild_time = r.i32();
        s->rebuild_power_draw = r.i32();
        s->constant_power_draw = r.i32();
        registerGood(d, s);
    }

    for (uint32_t n = r.count(kHeadSize + 8); n-- && r.ok;) {
        ThrusterRec* t = d.thrusters.append();
        readHead(r, *t);
        t->max_force = r.i32();
        t->power_usage = r.f32();
        registerGood(d, t);
    }

    for (uint32_t n = r.count(14); n-- && r.ok;) {
        HpTypeRec* h = d.hpTypes.append();
        h->key = r.u32();
        h->class_number = r.u32();
        h->category = r.u32();
        h->name = r.text();
        registerNamed(d.hpTypeMap, h, h->name);
    }

    for (uint32_t n = r.count(6); n-- && r.ok;) {
        HardpointRec* h = d.hardpoints.append();
        h->key = r.u32();
        h->name = r.text();
        registerNamed(d.hardpointMap, h, h->name);
    }

    for (uint32_t n = r.count(2); n-- && r.ok;) {
        const char* word = r.text();
        if (word)
            d.sharedWords.set(word, word);
    }

    const WithKey hardpointWithKey(d.hardpoints);
    const WithKey hpTypeWithKey(d.hpTypes);
    for (uint32_t n = r.count(kHeadSize + 11 * 4 + 4); n-- && r.ok;) {
        ShipRec* s = d.ships.append();
        readHead(r, *s);
        s->ids_info1 = r.u32();
        s->ship_class = r.i32();
        s->type = lookupIn(d.sharedWords, r.reference());
        s->hold_size = r.i32();
        s->nanobot_limit = r.i32();
        s->shield_battery_limit = r.i32();
        s->max_angular_speed = r.f32();
        s->time_to_90pct = r.f32();
        s->angle_in_half_second = r.f32();
        s->nudge_force = r.f32();
        s->strafe_force = r.f32();
        for (uint16_t h = r.u16(); h-- && r.ok;) {
            if (r.left() < 6) {
                r.ok = false;
                break;
            }
            ShipHardpointRec* hp = d.shipHardpoints.appendTo(s->hardpoints);
            hp->hardpoint = hardpointWithKey(r.u32());
            for (uint16_t c = r.u16(); c-- && r.ok;) {
                if (r.left() < 4) {
                    r.ok = false;
                    break;
                }
                *d.hpTypeRefs.appendTo(hp->mountable) = hpTypeWithKey(r.u32());
            }
        }
        registerGood(d, s);
    }

    const AtPosition shipAt(d.ships);
    for (uint32_t n = r.count(kHeadSize + 4); n-- && r.ok;) {
        ShipHullRec* h = d.shipHulls.append();
        readHead(r, *h);
        h->ship = shipAt(r.u32());
        registerNamed(d.shipHullMap, h, h->nickname);
    }

    for (uint32_t n = r.count(kHeadSize + 16); n-- && r.ok;) {
        PowerRec* p = d.powers.append();
        readHead(r, *p);
        p->capacity = r.i32();
        p->charge_rate = r.i32();
        p->thrust_capacity = r.u32();
        p->thrust_charge_rate = r.u32();
        registerGood(d, p);
    }

    for (uint32_t n = r.count(kHeadSize + 16); n-- && r.ok;) {
        EngineRec* e = d.engines.append();
        readHead(r, *e);
        e->max_force = r.f32();
        e->linear_drag = r.f32();
        e->reverse_fraction = r.f32();
        e->cruise_charge_time = r.f32();
        registerGood(d, e);
    }

    const AtPosition shipHullAt(d.shipHulls);
    const AtPosition powerAt(d.powers);
    const AtPosition engineAt(d.engines);
    for (uint32_t n = r.count(kHeadSize + 12); n-- && r.ok;) {
        ShipPackageRec* p = d.shipPackages.append();
        readHead(r, *p);
        p->hull = shipHullAt(r.u32());
        p->power = powerAt(r.u32());
        p->engine = engineAt(r.u32());
        registerGood(d, p);
        registerNamed(d.shipPackageMap, p, p->nickname);
        if (p->hull && p->hull->ship)
            p->hull->ship->package = p;
    }

    for (uint32_t n = r.count(12 + 2 + 4 * 5 + 4); n-- && r.ok;) {
        FactionRec* f = d.factions.append();
        f->ids_name = r.u32();
        f->ids_short_name = r.u32();
        f->ids_info = r.u32();
        f->nickname = r.text();
        f->key = r.u32();
        f->object_destruction = r.f32();
        f->random_mission_success = r.f32();
        f->random_mission_failure = r.f32();
        f->random_mission_abortion = r.f32();
        for (uint16_t k = r.u16(); k-- && r.ok;) {
            if (r.left() < 12) {
                r.ok = false;
                break;
            }
            FactionRepRec* rep = d.factionReps.appendTo(f->reps);
            pending.reps.emplace_back(rep, r.u32());
            rep->rep = r.f32();
            rep->empathy_rate = r.f32();
        }
        for (uint16_t k = r.u16(); k-- && r.ok;) {
            if (r.left() < 8) {
                r.ok = false;
                break;
            }
            CChunkList<RepHackRec> scratch; // entries live in the pool; the faction lists pointers
            RepHackRec* hack = d.repHacks.appendTo(scratch);
            *d.repHackRefs.appendTo(f->rep_hacks) = hack;
            pending.repHacks.emplace_back(hack, r.u32());
            hack->probability = r.f32();
        }
        registerNamed(d.factionMap, f, f->nickname);
    }
    d.factionsByKey.removeAll();
    for (FactionRec& f : d.factions)
        d.factionsByKey.set(f.key, &f);

    for (uint32_t n = r.count(4 * 2 + 2); n-- && r.ok;) {
        SystemRec* s = d.systems.append();
        s->strid_name = r.u32();
        s->ids_info = r.u32();
        s->nickname = r.text();
        registerNamed(d.systemMap, s, s->nickname);
    }

    for (uint32_t n = r.count(4 * 2 + 2 + 2 + 4 * 4); n-- && r.ok;) {
        BaseRec* b = d.bases.append();
        b->strid_name = r.u32();
        b->ids_info = r.u32();
        b->nickname = r.text();
        b->system = lookupIn(d.systemMap, r.reference());
        b->reputation = d.factionsByKey.get(r.u32());
        b->faction = d.factionsByKey.get(r.u32());
        const uint32_t goods = r.count(2 + 24);
        if (goods) {
            b->market = d.newMarket();
            b->market->reserve(goods);
        }
        for (uint32_t g = goods; g-- && r.ok;) {
            CChunkList<MarketGoodRec> scratch; // entries live in the pool; the market map finds them
            MarketGoodRec* good = d.marketGoods.appendTo(scratch);
            good->good = lookupIn(d.goods, r.reference());
            good->base = b;
            good->level_req = r.f32();
            good->rep_req = r.f32();
            good->stock_min = r.f32();
            good->stock_max = r.f32();
            good->trade_flag = r.f32();
            good->price_modifier = r.f32();
            if (r.ok && good->good)
                b->market->set(good->good, good);
        }
        b->key = r.u32();
        registerNamed(d.baseMap, b, b->nickname);
    }
    d.basesByKey.removeAll();
    for (BaseRec& b : d.bases)
        d.basesByKey.set(b.key, &b);

    return r.ok ? ReadResult::Ok : ReadResult::Error;
}

bool resolveKeys(CGameData& d, const PendingKeys& pending)
{
    bool ok = true;
    for (const auto& [rep, key] : pending.reps) {
        rep->faction = d.factionsByKey.get(key);
        ok = ok && rep->faction;
    }
    for (const auto& [hack, key] : pending.repHacks) {
        hack->base = d.basesByKey.get(key);
        ok = ok && hack->base;
    }
    d.factionsByKey.removeAll();
    d.basesByKey.removeAll();
    return ok;
}

} // namespace cache
