#pragma once
#include "model/chunk_list.h"
#include "model/hash_map.h"
#include "model/records.h"
#include "model/string_arena.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// One base's market: the goods it trades, by equipment record.
class CMarketMap : public CNumberMap<const EquipmentRec*, MarketGoodRec*> {
public:
    static constexpr uint32_t kBuckets = 17;
    using Entry = CNumberMap<const EquipmentRec*, MarketGoodRec*>::Entry;
    explicit CMarketMap(CChunkPool<Entry>* pool) : CHashMap(kBuckets, pool) {}
};

// A nickname that a load entered for a second record. The later record owns it, as in the game;
// a start from the cache, which enters its records kind by kind, could give it another owner.
struct NicknameClash {
    const char* nickname;
    const char* earlierKind;
    const char* laterKind;
    // The loader's numbers of the files the two records come from; 0 when not known (the earlier
    // one is known only while origins are remembered).
    uint32_t earlierFile;
    uint32_t laterFile;
};

// The game-data store: every record of one load, its texts and its lookup maps. Written by the
// load thread only, read by everyone afterwards; holds no lock.
class CGameData {
public:
    CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;
    ~CGameData();

    // Empties every list, pool and map and rewinds the arena; memory is kept for the next load.
    void clear();

    CStringArena arena;
    char* arenaCopy(const char* source, std::size_t length = 0) { return arena.copy(source, length); }

    // Per-kind lists, in the cache file's order.
    CKindList<ShieldTypeRec> shieldTypes{9};
    CKindList<WeaponTypeRec> weaponTypes{24};
    CKindList<CommodityRec> commodities{128};
    CKindList<ExplosionRec> explosions{24};
    CKindList<MotorRec> motors{32};
    CKindList<MunitionRec> munitions{1024};
    CKindList<MineRec> mines{32};
    CKindList<GunRec> guns{1024};
    CKindList<MineDropperRec> mineDroppers{32};
    CKindList<ShieldRec> shields{128};
    CKindList<ThrusterRec> thrusters{32};
    CKindList<HpTypeRec> hpTypes{16};
    CKindList<HardpointRec> hardpoints{16};
    CKindList<ShipRec> ships{256};
    CKindList<ShipHullRec> shipHulls{256};
    CKindList<PowerRec> powers{256};
    CKindList<EngineRec> engines{256};
    CKindList<ShipPackageRec> shipPackages{256};
    CKindList<FactionRec> factions{128};
    CKindList<SystemRec> systems{64};
    CKindList<BaseRec> bases{256};

    // Entry pools for the lists that records own.
    CChunkPool<FactionRepRec> factionReps{128};
    CChunkPool<RepHackRec> repHacks{128};
    CChunkPool<RepHackRec*> repHackRefs{128};
    CChunkPool<ShieldModRec> shieldMods{24};
    CChunkPool<MarketGoodRec> marketGoods{2048};
    CChunkPool<ShipHardpointRec> shipHardpoints{256};
    CChunkPool<HpTypeRec*> hpTypeRefs{256};
    CChunkPool<EquipmentRec*> addonRefs{256};

    // A new, empty market map for a base.
    CMarketMap* newMarket();
    // The base's market, created on first use.
    CMarketMap& marketOf(BaseRec& base);

    // Lookup maps.
    CTextMap<EquipmentRec*> goods{1019};
    CTextMap<ShipHullRec*> shipHullMap{127};
    CTextMap<ShipPackageRec*> shipPackageMap{127};
    CTextMap<ShieldTypeRec*> shieldTypeMap{17};
    CTextMap<const char*> sharedWords{17};
    CTextMap<WeaponTypeRec*> weaponTypeMap{17};
    CTextMap<BaseRec*> baseMap{127};
    CTextMap<SystemRec*> systemMap{127};
    CTextMap<FactionRec*> factionMap{127};
    CTextMap<ExplosionRec*> explosionMap{127};
    CNumberMap<uint32_t, FactionRec*> factionsByKey{17};
    CNumberMap<uint32_t, BaseRec*> basesByKey{17};
    CTextMap<HpTypeRec*> hpTypeMap{17};
    CTextMap<HardpointRec*> hardpointMap{17};

    // The shared copy of a word (ship types), pooled on first use.
    const char* sharedWord(std::string_view word);

    // Enters a good (any equipment kind, ship or package) in the goods map under its nickname,
    // or another record in its nickname map; kind names the record's kind. A later record of the
    // same nickname takes the entry over and the pair goes into clashes.
    void enterGood(EquipmentRec* record);
    template <class T> void enterNickname(CTextMap<T*>& map, T* record, const char* kind)
    {
        noteEntry(record->nickname, map.exchange(record->nickname, record), kind, record, kind);
    }
    // Every nickname entry that a load gave a second record, in load order.
    std::vector<NicknameClash> clashes;
    // The loader's number of the file being read, noted in clashes.
    uint32_t currentFile = 0;
    // While on, the file of every record entered under a nickname is remembered, so that clashes
    // name the earlier record's file too. Costs a map entry per record; off for plain loads.
    void rememberOrigins(bool on);

private:
    void noteEntry(const char* nickname, const void* earlier, const char* earlierKind, const void* later,
                   const char* laterKind);

    bool rememberOrigins_ = false;
    std::unordered_map<const void*, uint32_t> origins_;
    std::vector<std::unique_ptr<CMarketMap>> marketMaps_; // kept across loads, reused in order
    std::size_t marketsUsed_ = 0;
    CChunkPool<CMarketMap::Entry> marketEntries_{2048};
};
