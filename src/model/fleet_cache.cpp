#include "model/fleet_cache.h"

#include "model/byte_reader.h"
#include "model/game_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fleet_cache {
namespace {

// The layout, once for both directions. The loadouts of a big mod repeat a few hundred item and
// hardpoint names over a hundred thousand lines: every text is written once, in a table at the
// file's start, and referred to by its u32 number, so that a start copies the table in one piece
// and looks up each name's record once. Counts are u32.
template <class IO> void fields(IO& io, typename IO::template Rec<EquipLineRec>& r)
{
    io.item(r.nickname, r.item);
    io.name(r.hardpoint);
    io(r.count);
    io(r.cargo);
}

template <class IO> void fields(IO& io, typename IO::template Rec<LoadoutRec>& r)
{
    io.loadoutName(r);
    io.name(r.archetype);
    io(r.solar_uses);
    io.list(r.items);
}

template <class IO> void fields(IO& io, typename IO::template Rec<NpcShipRec>& r)
{
    io.name(r.nickname);
    io.ship(r.ship_name, r.ship);
    io.loadout(r.loadout_name, r.loadout);
    io(r.level);
    io.name(r.npc_class);
    io.factions(r.factions);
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
    void loadoutName(const LoadoutRec& r) { name(r.nickname); }
    void ship(const char* nickname, const ShipRec*) { name(nickname); }
    void loadout(const char* nickname, const LoadoutRec*) { name(nickname); }
    void name(const char* s)
    {
        const std::string_view v = s ? std::string_view(s).substr(0, 0xffff) : std::string_view();
        if (numbers.try_emplace(v, static_cast<uint32_t>(order.size())).second)
            order.push_back(v);
    }
    void item(const char* nickname, const EquipmentRec*) { name(nickname); }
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
    void name(const char* s) { (*this)(table_.numbers.at(s ? std::string_view(s).substr(0, 0xffff) : std::string_view())); }
    void loadoutName(const LoadoutRec& r) { name(r.nickname); }
    void item(const char* nickname, const EquipmentRec*) { name(nickname); }
    void ship(const char* nickname, const ShipRec*) { name(nickname); }
    void loadout(const char* nickname, const LoadoutRec*) { name(nickname); }
    void factions(const CChunkList<FactionRec*>& factions)
    {
        (*this)(factions.count());
        for (const FactionRec* faction : factions)
            name(faction->nickname);
    }
    // The table: its count, its size in bytes, then each name with a terminating zero.
    void names()
    {
        std::size_t size = 0;
        for (std::string_view v : table_.order)
            size += v.size() + 1;
        (*this)(static_cast<uint32_t>(table_.order.size()));
        (*this)(static_cast<uint32_t>(size));
        for (std::string_view v : table_.order)
            out.append(v).push_back('\0');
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
    NameTable table_;
};

// What the reader and the check share: the bytes, and every count and name number checked
// against them. ok says whether all held.
class Walk {
public:
    bool ok = true;
    bool atEnd() const { return in_.left() == 0; }

protected:
    explicit Walk(std::string_view bytes) : in_(bytes) {}

    // The bytes of the smallest line and record: what a count is checked against.
    static constexpr std::size_t kLineSize = 4 * 4;
    static constexpr std::size_t kRecordSize = 4 * 4;

    void value(uint32_t& v) { ok = in_.u32(v) && ok; }
    void value(int32_t& v) { ok = in_.i32(v) && ok; }
    // A count that the bytes left can hold at least, else none.
    uint32_t count(std::size_t least)
    {
        uint32_t n = 0;
        value(n);
        ok = ok && in_.left() / least >= n;
        return ok ? n : 0;
    }
    // A name's number, below names; past the table (a broken file) names itself.
    uint32_t number(uint32_t names)
    {
        uint32_t n = 0;
        value(n);
        ok = ok && n < names;
        return ok ? n : names;
    }
    // The table of names: its count and its bytes, each name ending in a zero. The count is
    // checked against the bytes by whoever walks them.
    void table(uint32_t& count, std::string_view& blob)
    {
        uint32_t size = 0;
        ok = ok && in_.u32(count) && in_.u32(size) && in_.bytes(size, blob) && count <= size &&
             (size == 0 || blob.back() == '\0');
    }

    ByteReader in_;
};

class Reader : public Walk {
public:
    template <class T> using Rec = T;

    Reader(std::string_view bytes, CGameData& d) : Walk(bytes), d_(d) {}

    void operator()(uint32_t& v) { value(v); }
    void operator()(int32_t& v) { value(v); }
    void name(const char*& out) { out = names_[number()].text; }
    // A loadout takes its name's number, by which the NPC ships find it.
    void loadoutName(LoadoutRec& r)
    {
        const uint32_t n = number();
        r.nickname = names_[n].text;
        names_[n].loadout = &r;
    }
    // Links by name: each looked up once per name, not once per line or ship.
    void item(const char*& nickname, EquipmentRec*& record)
    {
        Name& name = names_[number()];
        nickname = name.text;
        record = good(name);
    }
    void ship(const char*& nickname, ShipRec*& record)
    {
        Name& name = names_[number()];
        nickname = name.text;
        EquipmentRec* found = good(name);
        record = found && found->kind == KIND_SHIP ? static_cast<ShipRec*>(found) : nullptr;
    }
    // Loadouts come before the NPC ships in the file: each has its record by now, if it has one.
    void loadout(const char*& nickname, LoadoutRec*& record)
    {
        const Name& name = names_[number()];
        nickname = name.text;
        record = name.loadout;
    }
    void factions(CChunkList<FactionRec*>& factions)
    {
        for (uint32_t n = count(4); n-- && ok;) {
            Name& name = names_[number()];
            if (!name.factionLooked) {
                name.faction = d_.factionMap.get(name.text);
                name.factionLooked = true;
            }
            if (name.faction)
                *d_.npcFactionRefs.appendTo(factions) = name.faction;
        }
    }
    // The table's bytes go into the store's arena at once; the names point into them.
    void names()
    {
        uint32_t count = 0;
        std::string_view blob;
        table(count, blob);
        if (ok) {
            const char* p = d_.arena.copy(blob);
            const char* end = p + blob.size();
            names_.reserve(std::size_t(count) + 1);
            for (uint32_t i = 0; i < count && p < end; ++i) {
                names_.push_back({p});
                p += std::strlen(p) + 1;
            }
            ok = names_.size() == count && p == end;
        }
        // An entry past the table stands for a number no name has.
        names_.push_back({""});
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
        value(n);
        ok = ok && n == records.count();
        for (T& record : records)
            if (ok)
                fields(*this, record);
    }
    template <class T, class Map> void records(CKindList<T>& list, Map& map)
    {
        const uint32_t n = count(kRecordSize);
        map.reserve(n);
        for (uint32_t i = 0; i < n && ok; ++i) {
            T* record = list.append();
            fields(*this, *record);
            if (ok)
                map.set(record->nickname, record);
        }
    }

private:
    struct Name {
        const char* text;
        EquipmentRec* good = nullptr;
        FactionRec* faction = nullptr;
        LoadoutRec* loadout = nullptr;
        bool goodLooked = false;
        bool factionLooked = false;
    };

    uint32_t number() { return Walk::number(static_cast<uint32_t>(names_.size() - 1)); }
    EquipmentRec* good(Name& name)
    {
        if (!name.goodLooked) {
            name.good = d_.goods.get(name.text);
            name.goodLooked = true;
        }
        return name.good;
    }

    CGameData& d_;
    std::vector<Name> names_;
};

// The reader's walk with every check and nothing made: what a start does, so that the reader,
// run on the same bytes when the fleet is first wanted, cannot fail.
class Checker : public Walk {
public:
    template <class T> using Rec = const T;

    explicit Checker(std::string_view bytes) : Walk(bytes) {}
    std::vector<uint32_t> recordCounts;

    void operator()(uint32_t) { skip<uint32_t>(); }
    void operator()(int32_t) { skip<int32_t>(); }
    void name(const char*) { number(names_); }
    void loadoutName(const LoadoutRec&) { number(names_); }
    void item(const char*, const EquipmentRec*) { number(names_); }
    void ship(const char*, const ShipRec*) { number(names_); }
    void loadout(const char*, const LoadoutRec*) { number(names_); }
    void factions(const CChunkList<FactionRec*>&)
    {
        for (uint32_t n = count(4); n-- && ok;)
            number(names_);
    }
    // The reader's walk of the table ends where it does when the table holds as many names.
    void names()
    {
        std::string_view blob;
        table(names_, blob);
        ok = ok && static_cast<std::size_t>(std::count(blob.begin(), blob.end(), '\0')) == names_;
        if (!ok)
            names_ = 0;
    }
    void list(const CChunkList<EquipLineRec>&)
    {
        static const EquipLineRec line{};
        for (uint32_t n = count(kLineSize); n-- && ok;)
            fields(*this, line);
    }
    template <class T> void each(const CKindList<T>& records)
    {
        uint32_t n = 0;
        value(n);
        ok = ok && n == records.count();
        for (const T& record : records)
            if (ok)
                fields(*this, record);
    }
    template <class T, class Map> void records(const CKindList<T>&, const Map&)
    {
        static const T record{};
        const uint32_t n = count(kRecordSize);
        for (uint32_t i = 0; i < n && ok; ++i)
            fields(*this, record);
        recordCounts.push_back(n);
    }

private:
    template <class T> void skip()
    {
        T v;
        value(v);
    }

    uint32_t names_ = 0;
};

// The head: the magic, the version and the checksum of the cache the file belongs to; what
// follows it, when they are this version's and that cache's.
std::optional<std::string_view> body(std::string_view bytes, uint64_t cacheChecksum)
{
    if (!bytes.starts_with(kMagic))
        return std::nullopt;
    ByteReader head(bytes.substr(kMagic.size()));
    uint16_t version = 0;
    uint64_t checksum = 0;
    if (!head.u16(version) || version != kVersion || !head.u64(checksum) || checksum != cacheChecksum)
        return std::nullopt;
    return bytes.substr(kMagic.size() + 2 + 8);
}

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
    const auto rest = body(bytes, cacheChecksum);
    if (!rest)
        return false;
    Reader r(*rest, store);
    file(r, store);
    return r.ok && r.atEnd();
}

std::optional<Counts> check(std::string_view bytes, const CGameData& store, uint64_t cacheChecksum)
{
    const auto rest = body(bytes, cacheChecksum);
    if (!rest)
        return std::nullopt;
    Checker c(*rest);
    file(c, store);
    if (!c.ok || !c.atEnd())
        return std::nullopt;
    return Counts{c.recordCounts.at(0), c.recordCounts.at(1)};
}

std::string pathFor(const std::string& cachePath) { return cachePath + ".fleet"; }

} // namespace fleet_cache
