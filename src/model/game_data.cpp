/*
 * Resets the game-data store between loads, makes its deferred part on demand and hands out its
 * shared pieces. A load enters records through enterGood, marketOf and sharedWord, and clear drops
 * all of it together, since records, maps and texts point into one another. The fleet takes a
 * second path: deferFleet parks a callback and two counts behind an atomic flag, and the first
 * ensureFleet runs that callback under a mutex.
 */
#include "model/game_data.h"

namespace {

const char* kindName(const EquipmentRec& record)
{
    switch (record.kind) {
    case KIND_COMMODITY: return "commodity";
    case KIND_GUN: return "gun";
    case KIND_SHIELD: return "shield";
    case KIND_MUNITION: return "munition";
    case KIND_MINE: return "mine";
    case KIND_MINE_DROPPER: return "mine dropper";
    case KIND_THRUSTER: return "thruster";
    case KIND_SHIP: return "ship";
    case KIND_SHIP_HULL: return "ship hull";
    case KIND_SHIP_PACKAGE: return "ship package";
    case KIND_POWER: return "power";
    case KIND_ENGINE: return "engine";
    default: return "good";
    }
}

} // namespace

CGameData::CGameData() = default;
CGameData::~CGameData() = default;

void CGameData::clear()
{
    shieldTypes.clear();
    weaponTypes.clear();
    commodities.clear();
    explosions.clear();
    motors.clear();
    munitions.clear();
    mines.clear();
    guns.clear();
    mineDroppers.clear();
    shields.clear();
    thrusters.clear();
    hpTypes.clear();
    hardpoints.clear();
    ships.clear();
    shipHulls.clear();
    powers.clear();
    engines.clear();
    shipPackages.clear();
    factions.clear();
    systems.clear();
    bases.clear();
    loadouts.clear();
    npcShips.clear();

    factionReps.rewind();
    repHacks.rewind();
    repHackRefs.rewind();
    shieldMods.rewind();
    marketGoods.rewind();
    shipHardpoints.rewind();
    hpTypeRefs.rewind();
    addonRefs.rewind();
    equipLines.rewind();
    npcFactionRefs.rewind();

    // These maps draw their entries from one shared pool, which their removeAll does not rewind,
    // so it is rewound once after the loop. Maps past marketsUsed_ were not handed out since the
    // last clear and are still empty.
    for (std::size_t i = 0; i < marketsUsed_; ++i)
        marketMaps_[i]->removeAll();
    marketsUsed_ = 0;
    marketEntries_.rewind();

    goods.removeAll();
    shipHullMap.removeAll();
    shipPackageMap.removeAll();
    shieldTypeMap.removeAll();
    sharedWords.removeAll();
    weaponTypeMap.removeAll();
    baseMap.removeAll();
    systemMap.removeAll();
    factionMap.removeAll();
    explosionMap.removeAll();
    factionsByKey.removeAll();
    basesByKey.removeAll();
    hpTypeMap.removeAll();
    hardpointMap.removeAll();
    loadoutMap.removeAll();
    npcShipMap.removeAll();
    solarLoadoutUses.removeAll();

    // Nicknames and the maps' text keys point into the arena, so no text or record pointer may be
    // kept across a clear.
    arena.rewind();
    clashes.clear();
    makeFleet_ = nullptr;
    fleetDeferred_ = false;
}

void CGameData::deferFleet(std::function<void(CGameData&)> make, uint32_t loadoutCount, uint32_t npcShipCount)
{
    makeFleet_ = std::move(make);
    deferredLoadouts_ = loadoutCount;
    deferredNpcShips_ = npcShipCount;
    // Stored last with release order, so a thread that sees the flag set also sees the callback
    // and both counts.
    fleetDeferred_.store(true, std::memory_order_release);
}

void CGameData::ensureFleet()
{
    if (!fleetDeferred_.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(fleetLock_);
    // Another thread may have made the fleet while this one waited for the lock.
    if (!fleetDeferred_.load(std::memory_order_relaxed))
        return;
    // Made once, even should making it throw: a second try would add to what the first made.
    const std::function<void(CGameData&)> make = std::move(makeFleet_);
    makeFleet_ = nullptr;
    // Lowers the flag on return or throw. Being declared after the lock, it is destroyed first, so
    // a waiting thread finds the flag down once it gets the mutex. While make runs the flag is
    // still up, so make must not call ensureFleet, which would lock the same mutex again.
    struct Published {
        std::atomic<bool>& deferred;
        ~Published() { deferred.store(false, std::memory_order_release); }
    } published{fleetDeferred_};
    make(*this);
}

uint32_t CGameData::loadoutCount() const
{
    return fleetDeferred_.load(std::memory_order_acquire) ? deferredLoadouts_ : loadouts.count();
}

uint32_t CGameData::npcShipCount() const
{
    return fleetDeferred_.load(std::memory_order_acquire) ? deferredNpcShips_ : npcShips.count();
}

void CGameData::enterGood(EquipmentRec* record)
{
    EquipmentRec* earlier = goods.exchange(record->nickname, record);
    noteEntry(record->nickname, earlier, earlier ? kindName(*earlier) : nullptr, record, kindName(*record));
}

void CGameData::noteEntry(const char* nickname, const void* earlier, const char* earlierKind, const void* later,
                          const char* laterKind)
{
    // A new nickname has no earlier record, and entering the same record twice is no clash.
    if (!earlier || earlier == later)
        return;
    clashes.push_back({nickname, earlierKind, laterKind});
}

CMarketMap* CGameData::newMarket()
{
    // After a load that used three markets and a clear, the next three calls reuse those maps and
    // a fourth adds one.
    if (marketsUsed_ == marketMaps_.size())
        marketMaps_.push_back(std::make_unique<CMarketMap>(&marketEntries_));
    return marketMaps_[marketsUsed_++].get();
}

CMarketMap& CGameData::marketOf(BaseRec& base)
{
    if (!base.market)
        base.market = newMarket();
    return *base.market;
}

const char* CGameData::sharedWord(std::string_view word)
{
    if (const char** found = sharedWords.lookup(word))
        return *found;
    const char* copy = arena.copy(word);
    // The key must view the arena's copy, as the caller's word may not outlive the call.
    sharedWords.set(std::string_view(copy, word.size()), copy);
    return copy;
}
