/*
 * Turns the store and the library list into the cache's bytes. write puts down the magic and the
 * version, then passes a Writer to the same layout that the reader follows, and the Writer appends
 * each value to out. Links leave as a position, a key or a nickname instead of an address; the
 * positions come from indexes built over the lists before the first byte is written, so the store
 * must not change in between.
 */
#include "model/cache_file.h"

#include "model/cache_fields.h"
#include "model/cache_format.h"
#include "model/game_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace cache {
namespace {

// The 1-based positions of a list's records, 0 for none; one walk of the list, not one per lookup.
template <class T> class PositionOf {
public:
    // The index goes by address, not by content: a copy of a record would not be found.
    explicit PositionOf(const CChunkList<T>& list)
    {
        positions_.reserve(list.count());
        uint32_t position = 0;
        // The increment comes first, so the first record gets 1 and 0 stays free to mean none.
        for (const T& element : list)
            positions_.emplace(&element, ++position);
    }
    uint32_t operator()(const T* target) const
    {
        const auto found = positions_.find(target);
        // Null and a record outside the list both give 0, which the reader turns into null.
        return found == positions_.end() ? 0 : found->second;
    }

private:
    std::unordered_map<const T*, uint32_t> positions_;
};

// The writing direction of the layout in cache_fields.h.
class Writer {
public:
    static constexpr bool kWrites = true;

    explicit Writer(const CGameData& d)
        : positions_(PositionOf<ShieldTypeRec>(d.shieldTypes), PositionOf<WeaponTypeRec>(d.weaponTypes),
                     PositionOf<MotorRec>(d.motors), PositionOf<MunitionRec>(d.munitions),
                     PositionOf<MineRec>(d.mines), PositionOf<ShipRec>(d.ships),
                     PositionOf<ShipHullRec>(d.shipHulls), PositionOf<PowerRec>(d.powers),
                     PositionOf<EngineRec>(d.engines))
    {
    }

    std::string out;

    void operator()(uint16_t v) { raw(&v, 2); }
    void operator()(uint32_t v) { raw(&v, 4); }
    void operator()(int32_t v) { raw(&v, 4); }
    void operator()(float v) { raw(&v, 4); }
    template <class T> void operator()(const T* record)
    {
        // The branches must write what the reader's matching ones take: 4 bytes for a position or
        // key, otherwise a length and the nickname.
        if constexpr (linkOf<T> == Link::Position)
            (*this)(position(record));
        else if constexpr (linkOf<T> == Link::Key)
            (*this)(record ? record->key : 0);
        else
            reference(record ? record->nickname : nullptr);
    }

    // 0xffff is the most that the 16-bit length can state, so a text of 70000 bytes keeps its
    // first 65535.
    void text(const char* s) { cut(s, 0xffff); }
    void word(const char* s) { reference(s); }
    void bytes32(const std::string& s)
    {
        (*this)(static_cast<uint32_t>(s.size()));
        out.append(s);
    }
    template <class T> void position16(const T* record) { (*this)(static_cast<uint16_t>(position(record))); }
    template <class T> void laterKey(const T* record) { (*this)(record ? record->key : 0); }

    template <class T> void list(const CChunkList<T>& entries)
    {
        (*this)(static_cast<uint16_t>(entries.count()));
        for (const T& entry : entries)
            fields(*this, entry);
    }
    template <class T> void owned(const T* record)
    {
        // A missing record goes out as a zeroed one, since the layout has no mark for absence; the
        // reader therefore makes a record in either case.
        const T none{};
        fields(*this, record ? *record : none);
    }
    void market(const BaseRec& base)
    {
        (*this)(base.market ? base.market->size() : 0);
        // The map's key is not written on its own: the reader takes it from the entry's own good
        // link.
        if (base.market)
            base.market->forEach([&](const EquipmentRec*, const MarketGoodRec* good) { fields(*this, *good); });
    }
    template <class List> void section(const List& records)
    {
        (*this)(static_cast<uint32_t>(records.size()));
        for (const auto& record : records)
            fields(*this, record);
    }
    // Preferred over the general template for the store's own lists, which offer count() where a
    // vector has size().
    template <class T> void section(const CKindList<T>& records)
    {
        (*this)(records.count());
        for (const T& record : records)
            fields(*this, record);
    }
    void words(const CTextMap<const char*>& map)
    {
        (*this)(map.size());
        // Only the word itself is written, as the reader uses it for both key and value.
        map.forEach([&](std::string_view, const char* word) { text(word); });
    }

private:
    void raw(const void* p, std::size_t n)
    {
        // The file is little-endian; so are the machines we build for.
        static_assert(std::endian::native == std::endian::little);
        out.append(static_cast<const char*>(p), n);
    }
    void cut(const char* s, std::size_t cap)
    {
        const std::size_t n = s ? std::min(std::strlen(s), cap) : 0;
        (*this)(static_cast<uint16_t>(n));
        // append needs a valid pointer even for a length of 0, hence the empty literal for null.
        out.append(s ? s : "", n);
    }
    void reference(const char* s) { cut(s, kReferenceCap); }
    template <class T> uint32_t position(const T* record) const
    {
        // The record type picks the index, so a type linked by position but absent from the tuple
        // does not compile.
        return std::get<PositionOf<T>>(positions_)(record);
    }

    std::tuple<PositionOf<ShieldTypeRec>, PositionOf<WeaponTypeRec>, PositionOf<MotorRec>, PositionOf<MunitionRec>,
               PositionOf<MineRec>, PositionOf<ShipRec>, PositionOf<ShipHullRec>, PositionOf<PowerRec>,
               PositionOf<EngineRec>>
        positions_;
};

} // namespace

std::string write(const CGameData& d, const std::vector<ResourceDll>& dlls)
{
    Writer w(d);
    // The magic has no length before it. With the version, 258 or 0x0102 and so stored as the
    // bytes 02 01, the head takes 6 + 2 = 8 bytes.
    w.out.append(kMagic);
    w(kVersion);
    file(w, dlls, d);
    // out is a member of a local, which a plain return would copy.
    return std::move(w.out);
}

} // namespace cache
