#include "grammars/mbase_scratch.h"

MBaseNpc* CMBaseScratch::newNpc() { return npcs_.appendTo(npcList_); }

MBaseFaction* CMBaseScratch::newFaction() { return factions_.appendTo(factionList_); }

void CMBaseScratch::addBribe(MBaseNpc& npc, FactionRec* faction)
{
    *bribeLists_.appendTo(npc.bribes) = faction;
}

void CMBaseScratch::addNpc(MBaseFaction& entry, std::string_view nickname, CStringArena& arena)
{
    if (!holdsNpc(entry, nickname))
        *npcSets_.appendTo(entry.npcs) = arena.copy(nickname);
}

bool CMBaseScratch::holdsNpc(const MBaseFaction& entry, std::string_view nickname)
{
    for (const char* held : entry.npcs)
        if (nickname == held)
            return true;
    return false;
}

void CMBaseScratch::reset()
{
    for (MBaseNpc& npc : npcList_)
        npc.bribes.reset();
    for (MBaseFaction& entry : factionList_)
        entry.npcs.reset();
    npcList_.reset();
    factionList_.reset();
    npcs_.rewind();
    factions_.rewind();
    npcSets_.rewind();
    bribeLists_.rewind();
}

void CMBaseScratch::release()
{
    reset();
    npcs_.release();
    factions_.release();
    npcSets_.release();
    bribeLists_.release();
}

std::size_t CMBaseScratch::blockCount() const
{
    return npcs_.blockCount() + factions_.blockCount() + npcSets_.blockCount() + bribeLists_.blockCount();
}
