#pragma once
#include "model/chunk_list.h"
#include "model/string_arena.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct FactionRec;

// One bar NPC of the base being read.
struct MBaseNpc {
    const char* nickname;
    FactionRec* affiliation;
    int32_t offers; // bribe and rumor lines
    CChunkList<FactionRec*> bribes;
};

// One base faction of the base being read: its weight and the set of NPCs it lists.
struct MBaseFaction {
    FactionRec* faction;
    uint32_t weight;
    CChunkList<const char*> npcs; // each nickname once
};

// The scratch records of the mixed-base grammar. They serve one base at a time and are reset
// for the next; the loading step releases their memory when it ends.
class CMBaseScratch {
public:
    CMBaseScratch() = default;
    CMBaseScratch(const CMBaseScratch&) = delete;
    CMBaseScratch& operator=(const CMBaseScratch&) = delete;

    MBaseNpc* newNpc();
    MBaseFaction* newFaction();
    void addBribe(MBaseNpc& npc, FactionRec* faction);
    // Adds the nickname to the entry's set unless it is there; new names are kept in the arena.
    void addNpc(MBaseFaction& entry, std::string_view nickname, CStringArena& arena);
    static bool holdsNpc(const MBaseFaction& entry, std::string_view nickname);

    // Empties every NPC's bribe list and every entry's set and rewinds the pools for reuse.
    void reset();
    // reset, then returns the memory of the four pools.
    void release();

    // Blocks held by the four pools (for checking that release returned them).
    std::size_t blockCount() const;

private:
    CChunkList<MBaseNpc> npcList_;
    CChunkList<MBaseFaction> factionList_;
    CChunkPool<MBaseNpc> npcs_{64};
    CChunkPool<MBaseFaction> factions_{16};
    CChunkPool<const char*> npcSets_{64};
    CChunkPool<FactionRec*> bribeLists_{64};
};
