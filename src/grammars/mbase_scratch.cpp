/*
 * Holds the NPCs, factions, bribes and nickname sets of one base in pools that are rewound between
 * bases, so their memory is reused. Pointers handed out are good only until the next reset.
 */
#include "grammars/mbase_scratch.h"

MBaseNpc* CMBaseScratch::newNpc() { return npcs_.appendTo(npcList_); }

MBaseFaction* CMBaseScratch::newFaction()
{
    // A set is built only when all are in use: after a base with three factions, one with two
    // takes the first two sets again.
    if (npcSetsInUse_ == npcSets_.size())
        npcSets_.push_back(std::make_unique<MBaseNpcSet>(17, &npcSetEntries_));
    MBaseFaction* entry = factions_.appendTo(factionList_);
    entry->npcs = npcSets_[npcSetsInUse_++].get();
    return entry;
}

void CMBaseScratch::addBribe(MBaseNpc& npc, FactionRec* faction)
{
    *bribeLists_.appendTo(npc.bribes) = faction;
}

void CMBaseScratch::addNpc(MBaseFaction& entry, std::string_view nickname, CStringArena& arena)
{
    // Looking first keeps a repeated nickname from being copied into the arena again.
    if (!holdsNpc(entry, nickname))
        entry.npcs->set({arena.copy(nickname), nickname.size()}, true);
}

bool CMBaseScratch::holdsNpc(const MBaseFaction& entry, std::string_view nickname)
{
    return entry.npcs->lookup(nickname) != nullptr;
}

void CMBaseScratch::reset()
{
    // The bribe lists are reached through npcList_, so they are emptied before it is.
    for (MBaseNpc& npc : npcList_)
        npc.bribes.reset();
    for (std::size_t i = 0; i < npcSetsInUse_; ++i)
        npcSets_[i]->removeAll();
    npcSetsInUse_ = 0;
    npcList_.reset();
    factionList_.reset();
    npcs_.rewind();
    factions_.rewind();
    npcSetEntries_.rewind();
    bribeLists_.rewind();
}

void CMBaseScratch::release()
{
    reset();
    npcSets_.clear();
    npcs_.release();
    factions_.release();
    npcSetEntries_.release();
    bribeLists_.release();
}

std::size_t CMBaseScratch::blockCount() const
{
    return npcs_.blockCount() + factions_.blockCount() + npcSetEntries_.blockCount() + bribeLists_.blockCount();
}
