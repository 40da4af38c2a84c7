#include "model/fleet_cache.h"

#include "model/byte_reader.h"
#include "model/game_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fleet_cache {
namespace {

// The layout, once for both directions. A loadout of a big mod repeats a few hundred item and
// hardpoint names over a hundred thousand lines: those names (and the names the NPC ships repeat)
// are written once in a table at the file's start and referred to by their u32 number, so that
// a start copies and looks up each name once. Own texts are a u16 length and the bytes; counts
// are u32.
template <class IO> void fields(IO& io, typename IO::template Rec<EquipLineRec>& r)
{
    io.item(r.nickname, r.item);
    io.name(r.hardpoint);
    io(r.count);
    io(r.cargo);
}

template <class IO> void fields(IO& io, typename IO::template Rec<LoadoutRec>& r)
{
    io.text(r.nickname);
    io.name(r.archetype);
    io(r.solar_uses);
    io.list(r.items);
}

template <class IO> void fields(IO& io, typename IO::template Rec<NpcShipRec>& r)
{
    io.text(r.nickname);
    io.name(r.ship_name);
    io.name(r.loadout_name);
    io(r.level);
    io.name(r.npc_class);
    io.factions(r.factions);
    io.links(r);
}

template <class IO> void fields(IO& io, typename IO::template Rec<PowerRec>& r)
{
    io(r.plant_ids_name);
    io(r.plant_ids_info);
}

template <class IO> void fields(IO& io, typename IO::template Rec<ShipPackageRec>& r) { io.list(r.lines); }

// Power plants and packages follow the cache's own lists, one entry per record; loadouts and NPC
// ships are records of the file.
template <class IO> void file(IO& io, typename IO::template Rec<CGameData>& d)
{
    io.names();
    io.each(d.powers);
    io.each(d.shipPackages);
    io.records(d.loadouts, d.loadoutMap);
    io.records(d.npcShips, d.npcShipMap);
}

// Every name the layout writes through the table, in the order first met.
class NameTable {
public:
    template <class T> using Rec = const T;

    std::vector<std::string_view> order;
    std::unordered_map<std::string_view, uint32_t> numbers;

    template <class T> void operator()(T) {}
    void text(const char*) {}
    void name(const char* s)
    {
        const std::string_view v = s ? std::string_view(s).substr(0, 0xffff) : std::string_view();
        if (numbers.try_emplace(v, static_cast<uint32_t>(order.size())).second)
            order.push_back(v);
    }
    void item(const char* nickname, const EquipmentRec*) { name(nickname); }
    void links(const NpcShipRec&) {}
    void factions(const CChunkList<FactionRec*>& factions)
    {
        for (const FactionRec* faction : factions)
            name(faction->nickname);
    }
    void names() {}
    template <class T> void list(const CChunkList<T>& entries)
    {
        for (const T& entry : entries)
            fields(*this, entry);
    }
    template <class T> void each(const CKindList<T>& records) { list(records); }
    template <class T, class Map> void records(const CKindList<T>& list, const Map&) { this->list(list); }
};

class Writer {
public:
    template <class T> using Rec = const T;
    std::string out;

    explicit Writer(const CGameData& d) { file(table_, d); }

    template <class T> void operator()(T v)
    {
        static_assert(std::endian::native == std::endian::little);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void text(const char* s) { text(std::string_view(s ? s : "")); }
    void name(const char* s) { (*this)(table_.numbers.at(s ? std::string_view(s).substr(0, 0xffff) : std::string_view())); }
    void item(const char* nickname, const EquipmentRec*) { name(nickname); }
    void links(const NpcShipRec&) {}
    void factions(const CChunkList<FactionRec*>& factions)
    {
        (*this)(factions.count());
        for (const FactionRec* faction : factions)
            name(faction->nickname);
    }
    void names()
    {
        (*this)(static_cast<uint32_t>(table_.order.size()));
        for (std::string_view v : table_.order)
            text(v);
    }
    template <class T> void list(const CChunkList<T>& entries)
    {
        (*this)(entries.count());
        for (const T& entry : entries)
            fields(*this, entry);
    }
    template <class T> void each(const CKindList<T>& records) { list(records); }
    template <class T, class Map> void records(const CKindList<T>& list, const Map&) { this->list(list); }

private:
    void text(std::string_view v)
    {
        v = v.substr(0, 0xffff);
        (*this)(static_cast<uint16_t>(v.size()));
        out.append(v);
    }

    NameTable table_;
};

class Reader {
public:
    template <class T> using Rec = T;

    Reader(std::string_view bytes, CGameData& d) : in_(bytes), d_(d) {}
    bool ok = true;

    void operator()(uint32_t& v) { ok = in_.u32(v) && ok; }
    void operator()(int32_t& v) { ok = in_.i32(v) && ok; }
    void text(const char*& out)
    {
        uint16_t n = 0;
        std::string_view v;
        ok = ok && in_.u16(n) && in_.bytes(n, v);
        out = d_.arena.copy(ok ? v : std::string_view());
    }
    void name(const char*& out) { out = names_[number()]; }
    // A line's item: its name, and the record of that nickname, looked up once per name.
    void item(const char*& nickname, EquipmentRec*& record)
    {
        const uint32_t n = number();
        nickname = names_[n];
        Item& item = items_[n];
        if (!item.looked) {
            item.record = d_.goods.get(nickname);
            item.looked = true;
        }
        record = item.record;
    }
    void links(NpcShipRec& ship)
    {
        EquipmentRec* good = d_.goods.get(ship.ship_name);
        ship.ship = good && good->kind == KIND_SHIP ? static_cast<ShipRec*>(good) : nullptr;
        ship.loadout = d_.loadoutMap.get(ship.loadout_name);
    }
    void factions(CChunkList<FactionRec*>& factions)
    {
        for (uint32_t n = count(4); n-- && ok;) {
            const char* nickname = nullptr;
            name(nickname);
            if (FactionRec* faction = ok ? d_.factionMap.get(nickname) : nullptr)
                *d_.npcFactionRefs.appendTo(factions) = faction;
        }
    }
    void names()
    {
        const uint32_t n = count(2);
        names_.reserve(std::size_t(n) + 1);
        for (uint32_t i = 0; i < n && ok; ++i) {
            const char* name = nullptr;
            text(name);
            names_.push_back(name);
        }
        // Entry 0 of the table past its end stands for a number no name has.
        names_.push_back("");
        items_.assign(names_.size(), Item{});
    }
    void list(CChunkList<EquipLineRec>& lines)
    {
        for (uint32_t n = count(kLineSize); n-- && ok;)
            fields(*this, *d_.equipLines.appendTo(lines));
    }
    // One entry for each record the cache gave: another count is another store's file.
    template <class T> void each(CKindList<T>& records)
    {
        uint32_t n = 0;
        (*this)(n);
        ok = ok && n == records.count();
        for (T& record : records)
            if (ok)
                fields(*this, record);
    }
    template <class T, class Map> void records(CKindList<T>& list, Map& map)
    {
        for (uint32_t n = count(kRecordSize); n-- && ok;) {
            T* record = list.append();
            fields(*this, *record);
            if (ok)
                map.set(record->nickname, record);
        }
    }
    bool atEnd() const { return in_.left() == 0; }

private:
    struct Item {
        EquipmentRec* record = nullptr;
        bool looked = false;
    };
    // The bytes of the smallest line and record: what a count is checked against.
    static constexpr std::size_t kLineSize = 4 * 4;
    static constexpr std::size_t kRecordSize = 2 + 4 + 4 + 4;

    // A count that the bytes left can hold at least, else none.
    uint32_t count(std::size_t least)
    {
        uint32_t n = 0;
        (*this)(n);
        ok = ok && in_.left() / least >= n;
        return ok ? n : 0;
    }

    ByteReader in_;
    CGameData& d_;
    // A name's number; past the table (a broken file) the empty name after its last entry.
    uint32_t number()
    {
        uint32_t n = 0;
        (*this)(n);
        const auto last = static_cast<uint32_t>(names_.size() - 1);
        ok = ok && n < last;
        return ok ? n : last;
    }

    std::vector<const char*> names_;
    std::vector<Item> items_;
};

} // namespace

std::string write(const CGameData& store, uint64_t cacheChecksum)
{
    Writer w(store);
    w.out.append(kMagic);
    w(kVersion);
    w(cacheChecksum);
    file(w, store);
    return std::move(w.out);
}

bool read(std::string_view bytes, CGameData& store, uint64_t cacheChecksum)
{
    if (!bytes.starts_with(kMagic))
        return false;
    ByteReader head(bytes.substr(kMagic.size()));
    uint16_t version = 0;
    uint64_t checksum = 0;
    if (!head.u16(version) || version != kVersion || !head.u64(checksum) || checksum != cacheChecksum)
        return false;
    Reader r(bytes.substr(kMagic.size() + 2 + 8), store);
    file(r, store);
    return r.ok && r.atEnd();
}

std::string pathFor(const std::string& cachePath) { return cachePath + ".fleet"; }

} // namespace fleet_cache
