#include "model/game_data.h"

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

    factionReps.rewind();
    repHacks.rewind();
    repHackRefs.rewind();
    shieldMods.rewind();
    marketGoods.rewind();
    shipHardpoints.rewind();
    hpTypeRefs.rewind();
    addonRefs.rewind();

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

    arena.rewind();
}

CMarketMap* CGameData::newMarket()
{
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
    sharedWords.set(std::string_view(copy, word.size()), copy);
    return copy;
}
