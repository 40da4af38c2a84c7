#pragma once
#include "model/chunk_list.h"
#include "model/hash_map.h"
#include "model/records.h"
#include "model/string_arena.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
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
};

// The game-data store: every record of one load, its texts and its lookup maps. Written by the
// load thread only, read by everyone afterwards; holds no lock, except for the fleet that a start
// from the cache leaves to be made when first wanted (ensureFleet).
class CGameData {
public:
    CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;
    ~CGameData();

    // Empties every list, pool and map and rewinds the arena; memory is kept for the next load.
    void clear();

    // A start from the cache leaves the fleet (the loadouts, the NPC ships, the packages' lines
    // and the power plants' own names) in its file, already checked, until a reader wants it:
    // make fills it then. counts are its loadouts and NPC ships.
    void deferFleet(std::function<void(CGameData&)> make, uint32_t loadoutCount, uint32_t npcShipCount);
    // Makes a deferred fleet, once; a reader of those records calls it first. Safe while other
    // threads read the store (the fleet's own records are made under a lock and published when
    // complete); nothing to do after a load from the INI files.
    void ensureFleet();
    // The fleet's record counts, whether it is made yet or not.
    uint32_t loadoutCount() const;
    uint32_t npcShipCount() const;

private:
    CBlockSource blocks_; // the records' and texts' memory: made first, freed last

public:
    CStringArena arena{&blocks_};
    char* arenaCopy(const char* source, std::size_t length = 0) { return arena.copy(source, length); }

    // Per-kind lists, in the cache file's order.
    CKindList<ShieldTypeRec> shieldTypes{9, &blocks_};
    CKindList<WeaponTypeRec> weaponTypes{24, &blocks_};
    CKindList<CommodityRec> commodities{128, &blocks_};
    CKindList<ExplosionRec> explosions{24, &blocks_};
    CKindList<MotorRec> motors{32, &blocks_};
    CKindList<MunitionRec> munitions{1024, &blocks_};
    CKindList<MineRec> mines{32, &blocks_};
    CKindList<GunRec> guns{1024, &blocks_};
    CKindList<MineDropperRec> mineDroppers{32, &blocks_};
    CKindList<ShieldRec> shields{128, &blocks_};
    CKindList<ThrusterRec> thrusters{32, &blocks_};
    CKindList<HpTypeRec> hpTypes{16, &blocks_};
    CKindList<HardpointRec> hardpoints{16, &blocks_};
    CKindList<ShipRec> ships{256, &blocks_};
    CKindList<ShipHullRec> shipHulls{256, &blocks_};
    CKindList<PowerRec> powers{256, &blocks_};
    CKindList<EngineRec> engines{256, &blocks_};
    CKindList<ShipPackageRec> shipPackages{256, &blocks_};
    CKindList<FactionRec> factions{128, &blocks_};
    CKindList<SystemRec> systems{64, &blocks_};
    CKindList<BaseRec> bases{256, &blocks_};
    // Beyond the cache file's lists (they have a file of their own beside it).
    CKindList<LoadoutRec> loadouts{256, &blocks_};
    CKindList<NpcShipRec> npcShips{256, &blocks_};

    // Entry pools for the lists that records own.
    CChunkPool<FactionRepRec> factionReps{128, &blocks_};
    CChunkPool<RepHackRec> repHacks{128, &blocks_};
    CChunkPool<RepHackRec*> repHackRefs{128, &blocks_};
    CChunkPool<ShieldModRec> shieldMods{24, &blocks_};
    CChunkPool<MarketGoodRec> marketGoods{2048, &blocks_};
    CChunkPool<ShipHardpointRec> shipHardpoints{256, &blocks_};
    CChunkPool<HpTypeRec*> hpTypeRefs{256, &blocks_};
    CChunkPool<EquipmentRec*> addonRefs{256, &blocks_};
    CChunkPool<EquipLineRec> equipLines{2048, &blocks_};
    CChunkPool<FactionRec*> npcFactionRefs{256, &blocks_};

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
    CTextMap<LoadoutRec*> loadoutMap{127};
    CTextMap<NpcShipRec*> npcShipMap{127};
    // How many star system objects name each loadout, gathered before the loadouts are read.
    CTextMap<uint32_t> solarLoadoutUses{127};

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

private:
    void noteEntry(const char* nickname, const void* earlier, const char* earlierKind, const void* later,
                   const char* laterKind);

    std::mutex fleetLock_;
    std::atomic<bool> fleetDeferred_{false};
    std::function<void(CGameData&)> makeFleet_;
    uint32_t deferredLoadouts_ = 0;
    uint32_t deferredNpcShips_ = 0;
    std::vector<std::unique_ptr<CMarketMap>> marketMaps_; // kept across loads, reused in order
    std::size_t marketsUsed_ = 0;
    CChunkPool<CMarketMap::Entry> marketEntries_{2048, &blocks_};
};
