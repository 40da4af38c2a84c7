/*
 * Turns the cache's bytes back into records of the store. read checks the magic and the version,
 * then hands a Reader to the shared layout, which calls back into it for values, lists and
 * sections. A section appends a record to its list, fills it and then registers it through
 * entered, so that later links find it by position, key or name. One flag, Reader::ok, carries a
 * failure through to the result. Links that cannot be followed yet stay as keys inside the
 * pointers until resolveKeys swaps them for records, using the by-key maps that reading filled.
 */
#include "model/cache_file.h"

#include "model/byte_reader.h"
#include "model/cache_fields.h"
#include "model/cache_format.h"
#include "model/game_data.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace cache {
namespace {

// A link that holds its target's key until the target's section is read: the key's bits in the
// pointer, kept in the record itself instead of a list of every such link beside the store.
template <class T> T* holdKey(uint32_t key) { return std::bit_cast<T*>(static_cast<std::uintptr_t>(key)); }
// Undoes holdKey. The narrowing loses nothing, since the held value came from 32 bits; a null link
// gives key 0.
template <class T> uint32_t heldKey(T* link) { return static_cast<uint32_t>(std::bit_cast<std::uintptr_t>(link)); }

template <class T> T* lookupIn(const CTextMap<T*>& map, std::string_view key)
{
    // A null link is written as an empty text, so an empty key means no link and the map is not
    // asked.
    if (key.empty())
        return nullptr;
    T** found = map.lookup(key);
    return found ? *found : nullptr;
}

// A complete list's records by 1-based position (null for 0 or beyond the count), without walking
// the list for each reference.
template <class T> class AtPosition {
public:
    // Stores addresses, which stay valid because pool elements never move. Records appended to the
    // list afterwards are not seen.
    explicit AtPosition(const CChunkList<T>& list)
    {
        records_.reserve(list.count());
        for (T& element : list)
            records_.push_back(&element);
    }
    T* operator()(uint32_t position) const
    {
        // With three records, position 1 gives records_[0] and 3 gives records_[2], while 0 and 4
        // give null. The test for 0 also keeps position - 1 from wrapping.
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
        // emplace leaves an existing entry alone, which is what makes the first record win when a
        // key occurs twice.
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

// The least number of bytes that a record of the layout takes: what the reader checks counts
// against, so that no count makes it allocate for more records than the bytes left can hold.
class Measure {
public:
    static constexpr bool kWrites = false;

    template <class T> static std::size_t of()
    {
        // Walks the layout over a zeroed record and adds up sizes instead of reading. A record of
        // one uint32_t, one text and one list would come to 4 + 2 + 2 = 8 bytes.
        Measure m;
        T record{};
        fields(m, record);
        return m.bytes_;
    }

    template <class T> void operator()(T&) { bytes_ += sizeof(T); }
    // A link by nickname takes at least the two length bytes of an empty text; other links are a
    // 4-byte position or key.
    template <class T> void operator()(T*&) { bytes_ += linkOf<T> == Link::Nickname ? 2 : 4; }
    void text(const char*&) { bytes_ += 2; }
    void word(const char*&) { bytes_ += 2; }
    void bytes32(std::string&) { bytes_ += 4; }
    template <class T> void position16(T*&) { bytes_ += 2; }
    template <class T> void laterKey(T*&) { bytes_ += 4; }
    template <class T> void list(CChunkList<T>&) { bytes_ += 2; }
    // An owned record is written in place with no mark for its absence, so its own least size
    // counts in full.
    template <class T> void owned(T*&) { bytes_ += of<T>(); }
    void market(BaseRec&) { bytes_ += 4; }

private:
    std::size_t bytes_ = 0;
};

// The reading direction of the layout in cache_fields.h. A failed read clears ok, after which
// every read gives zero and every count none.
class Reader {
public:
    static constexpr bool kWrites = false;

    Reader(std::string_view bytes, CGameData& d) : in_(bytes), d_(d) {}

    bool ok = true;

    void operator()(uint16_t& v)
    {
        v = 0;
        // A successful read cannot set ok again after an earlier failure, because the old value is
        // part of the result.
        ok = in_.u16(v) && ok;
    }
    void operator()(uint32_t& v)
    {
        v = 0;
        ok = in_.u32(v) && ok;
    }
    void operator()(int32_t& v)
    {
        v = 0;
        ok = in_.i32(v) && ok;
    }
    void operator()(float& v)
    {
        v = 0;
        ok = in_.f32(v) && ok;
    }
    template <class T> void operator()(T*& record)
    {
        if constexpr (linkOf<T> == Link::Position) {
            record = atPosition<T>(u32());
        } else if constexpr (std::is_same_v<T, FactionRec>) {
            // Factions are found through the map that entered fills, so only those already read
            // can be linked, and no index over their list is needed.
            record = d_.factionsByKey.get(u32());
        } else if constexpr (linkOf<T> == Link::Key) {
            record = withKey<T>(u32());
        } else {
            // record is passed for its type alone, which picks the map; its old value is not used.
            record = lookupIn(mapOf(record), reference());
        }
    }

    // A record's own text, copied into the arena.
    void text(const char*& out)
    {
        const std::string_view v = bytes(u16());
        // The writer gives null and empty texts the same length of 0, so the two cannot be told
        // apart here.
        out = ok ? d_.arena.copy(v) : nullptr;
    }
    // words must have filled sharedWords before this runs. A text that is not in the map gives
    // null and leaves ok as it is.
    void word(const char*& out) { out = lookupIn(d_.sharedWords, reference()); }
    void bytes32(std::string& out) { out = std::string(bytes(u32())); }
    template <class T> void position16(T*& record) { record = atPosition<T>(u16()); }
    template <class T> void laterKey(T*& record) { record = holdKey<T>(u32()); }

    template <class T> void list(CChunkList<T>& entries)
    {
        const std::size_t least = Measure::of<T>();
        for (uint16_t n = u16(); n-- && ok;) {
            // The room is checked before each entry is taken from the pool, not once for the
            // count. With 10 bytes left and 4-byte entries, a count of 65535 takes two entries and
            // then fails with 2 bytes left.
            if (in_.left() < least) {
                ok = false;
                break;
            }
            fields(*this, *poolOf(entries).appendTo(entries));
        }
    }
    // Entries live in the pool; the owner lists pointers to them.
    template <class T> void owned(T*& record)
    {
        // The pool can only append to a list, so a temporary one receives the element. Dropping
        // the list frees nothing: the element belongs to the pool.
        CChunkList<T> scratch;
        record = poolOf(scratch).appendTo(scratch);
        fields(*this, *record);
    }
    void market(BaseRec& base)
    {
        const uint32_t goods = count(Measure::of<MarketGoodRec>());
        // A base without goods gets no market, so code that uses base.market must allow for null.
        if (goods) {
            base.market = d_.newMarket();
            base.market->reserve(goods);
        }
        for (uint32_t n = goods; n-- && ok;) {
            CChunkList<MarketGoodRec> scratch; // entries live in the pool; the market map finds them
            MarketGoodRec* good = d_.marketGoods.appendTo(scratch);
            fields(*this, *good);
            good->base = &base;
            // An entry whose equipment link came out null is left out of the market, but its bytes
            // have been consumed and reading goes on.
            if (ok && good->good)
                base.market->set(good->good, good);
        }
    }
    void section(std::vector<ResourceDll>& dlls)
    {
        for (uint32_t n = count(Measure::of<ResourceDll>()); n-- && ok;) {
            ResourceDll dll;
            fields(*this, dll);
            // Filled as a local and moved in only when complete, so a library cut off by the end
            // of the bytes does not reach the list.
            if (ok)
                dlls.push_back(std::move(dll));
        }
    }
    template <class T> void section(CKindList<T>& records)
    {
        for (uint32_t n = count(Measure::of<T>()); n-- && ok;) {
            T* record = records.append();
            fields(*this, *record);
            // Must follow fields, since the name and key that registration uses are known only
            // then.
            entered(*record);
        }
    }
    void words(CTextMap<const char*>& map)
    {
        // 2 is the least size of a text, its length alone.
        for (uint32_t n = count(2); n-- && ok;) {
            const char* word = nullptr;
            text(word);
            // The arena copy is both key and value, so records that use the same word share one
            // pointer.
            if (word)
                map.set(word, word);
        }
    }

    std::string_view bytes(std::size_t n)
    {
        std::string_view v;
        ok = in_.bytes(n, v) && ok;
        return v;
    }
    uint16_t u16()
    {
        uint16_t v;
        (*this)(v);
        return v;
    }

private:
    uint32_t u32()
    {
        uint32_t v;
        (*this)(v);
        return v;
    }
    // A reference text: at most 4096 bytes count; empty for none.
    std::string_view reference()
    {
        const uint16_t n = u16();
        // A length of 4096 passes and 4097 fails. The writer cuts references at the same cap, so
        // both sides must keep using one constant.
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
        // Dividing avoids a product that could wrap where size_t has 32 bits. With 79 bytes left
        // and records of at least 8, 79 / 8 = 9, so a count of 10 is refused.
        if (ok && minSize && n > in_.left() / minSize)
            ok = false;
        return ok ? n : 0;
    }

    // Links point backwards in the file: a list is complete when the first link into it is read.
    template <class T> T* atPosition(uint32_t position)
    {
        auto& index = std::get<std::optional<AtPosition<T>>>(positions_);
        // Built at the first link and not refreshed, so a link read before its target list is
        // complete would fix an index that lacks the later records.
        if (!index)
            index.emplace(listOf<T>(d_));
        return (*index)(position);
    }
    template <class T> T* withKey(uint32_t key)
    {
        auto& index = std::get<std::optional<WithKey<T>>>(keys_);
        if (!index)
            index.emplace(listOf<T>(d_));
        return (*index)(key);
    }
    // The unnamed parameters of mapOf and poolOf only select the overload by type. A new linked or
    // listed type needs its own line here.
    const CTextMap<ExplosionRec*>& mapOf(ExplosionRec*) const { return d_.explosionMap; }
    const CTextMap<SystemRec*>& mapOf(SystemRec*) const { return d_.systemMap; }
    const CTextMap<EquipmentRec*>& mapOf(EquipmentRec*) const { return d_.goods; }
    CChunkPool<ShieldModRec>& poolOf(CChunkList<ShieldModRec>&) { return d_.shieldMods; }
    CChunkPool<ShipHardpointRec>& poolOf(CChunkList<ShipHardpointRec>&) { return d_.shipHardpoints; }
    CChunkPool<HpTypeRec*>& poolOf(CChunkList<HpTypeRec*>&) { return d_.hpTypeRefs; }
    CChunkPool<FactionRepRec>& poolOf(CChunkList<FactionRepRec>&) { return d_.factionReps; }
    CChunkPool<RepHackRec*>& poolOf(CChunkList<RepHackRec*>&) { return d_.repHackRefs; }
    CChunkPool<RepHackRec>& poolOf(CChunkList<RepHackRec>&) { return d_.repHacks; }

    // Each record read is registered where the grammars register it.
    void good(EquipmentRec& e)
    {
        // The different kinds of equipment share this one map; a record without a nickname stays
        // in its list but cannot be found by name.
        if (e.nickname)
            d_.goods.set(e.nickname, &e);
    }
    template <class T> void named(CTextMap<T*>& map, T& record, const char* name)
    {
        if (name)
            map.set(name, &record);
    }
    void entered(ShieldTypeRec& r) { named(d_.shieldTypeMap, r, r.name); }
    void entered(WeaponTypeRec& r) { named(d_.weaponTypeMap, r, r.nickname); }
    void entered(CommodityRec& r) { good(r); }
    void entered(ExplosionRec& r) { named(d_.explosionMap, r, r.nickname); }
    void entered(MotorRec&) {} // found by walking the list
    void entered(MunitionRec& r) { good(r); }
    void entered(MineRec& r) { good(r); }
    void entered(GunRec& r) { good(r); }
    void entered(MineDropperRec& r) { good(r); }
    void entered(ShieldRec& r) { good(r); }
    void entered(ThrusterRec& r) { good(r); }
    void entered(HpTypeRec& r) { named(d_.hpTypeMap, r, r.name); }
    void entered(HardpointRec& r) { named(d_.hardpointMap, r, r.name); }
    void entered(ShipRec& r) { good(r); }
    void entered(ShipHullRec& r) { named(d_.shipHullMap, r, r.nickname); }
    void entered(PowerRec& r) { good(r); }
    void entered(EngineRec& r) { good(r); }
    void entered(ShipPackageRec& r)
    {
        good(r);
        named(d_.shipPackageMap, r, r.nickname);
        // The ship's link back to its package is set here, from the package's side. If two
        // packages lead to the same ship, the one read last stays.
        if (r.hull && r.hull->ship)
            r.hull->ship->package = &r;
    }
    void entered(FactionRec& r)
    {
        named(d_.factionMap, r, r.nickname);
        d_.factionsByKey.set(r.key, &r);
    }
    void entered(SystemRec& r) { named(d_.systemMap, r, r.nickname); }
    void entered(BaseRec& r)
    {
        named(d_.baseMap, r, r.nickname);
        d_.basesByKey.set(r.key, &r);
    }

    ByteReader in_;
    CGameData& d_;
    std::tuple<std::optional<AtPosition<ShieldTypeRec>>, std::optional<AtPosition<WeaponTypeRec>>,
               std::optional<AtPosition<MotorRec>>, std::optional<AtPosition<MunitionRec>>,
               std::optional<AtPosition<MineRec>>, std::optional<AtPosition<ShipRec>>,
               std::optional<AtPosition<ShipHullRec>>, std::optional<AtPosition<PowerRec>>,
               std::optional<AtPosition<EngineRec>>>
        positions_;
    std::tuple<std::optional<WithKey<HardpointRec>>, std::optional<WithKey<HpTypeRec>>> keys_;
};

} // namespace

ReadResult read(std::string_view bytes, CGameData& d, std::vector<ResourceDll>& dlls)
{
    Reader r(bytes, d);
    if (r.bytes(kMagic.size()) != kMagic || !r.ok)
        return ReadResult::Error;
    const uint16_t version = r.u16();
    if (!r.ok)
        return ReadResult::Error;
    if (version != kVersion)
        return ReadResult::OtherVersion;

    // Up to here neither the store nor the library list has been changed, so the early returns
    // leave both as they were. An Error after this point can leave part of the records in the
    // store.
    dlls.clear();
    // Keys left from another load would otherwise let links find its old records.
    d.factionsByKey.removeAll();
    d.basesByKey.removeAll();
    file(r, dlls, d);
    return r.ok ? ReadResult::Ok : ReadResult::Error;
}

// Run it once per read: a second run would take the low 32 bits of real pointers for keys and look
// them up in emptied maps.
bool resolveKeys(CGameData& d)
{
    bool ok = true;
    for (FactionRec& faction : d.factions) {
        for (FactionRepRec& rep : faction.reps) {
            rep.faction = d.factionsByKey.get(heldKey(rep.faction));
            // The loop goes on after a miss, so that no link is left with a key in place of a
            // pointer.
            ok = ok && rep.faction;
        }
        for (RepHackRec* hack : faction.rep_hacks) {
            hack->base = d.basesByKey.get(heldKey(hack->base));
            ok = ok && hack->base;
        }
    }
    d.factionsByKey.removeAll();
    d.basesByKey.removeAll();
    return ok;
}

} // namespace cache
