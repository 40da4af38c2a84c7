#pragma once
#include "model/chunk_list.h"
#include "model/hash_map.h"
#include "model/string_arena.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct FactionRec;

// One bar NPC of the base being read.
struct MBaseNpc {
    const char* nickname;
    FactionRec* affiliation;
    int32_t offers; // bribe and rumor lines
    CChunkList<FactionRec*> bribes;
};

// The NPC nicknames a base faction lists, each once, hashed: a faction may list tens of
// thousands.
using MBaseNpcSet = CTextMap<bool>;

// One base faction of the base being read: its weight and the set of NPCs it lists.
struct MBaseFaction {
    FactionRec* faction;
    uint32_t weight;
    MBaseNpcSet* npcs; // owned by the scratch records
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
    static void addNpc(MBaseFaction& entry, std::string_view nickname, CStringArena& arena);
    static bool holdsNpc(const MBaseFaction& entry, std::string_view nickname);
    static uint32_t npcCount(const MBaseFaction& entry) { return entry.npcs->size(); }

    // Empties every NPC's bribe list and every entry's set and rewinds the pools for reuse.
    void reset();
    // reset, then returns the memory of the four pools and of the sets.
    void release();

    // Blocks held by the four pools (for checking that release returned them).
    std::size_t blockCount() const;

private:
    CChunkList<MBaseNpc> npcList_;
    CChunkList<MBaseFaction> factionList_;
    CChunkPool<MBaseNpc> npcs_{64};
    CChunkPool<MBaseFaction> factions_{16};
    CChunkPool<MBaseNpcSet::Entry> npcSetEntries_{64};
    CChunkPool<FactionRec*> bribeLists_{64};
    // One set per base faction, reused from base to base; their entries come from npcSetEntries_.
    std::vector<std::unique_ptr<MBaseNpcSet>> npcSets_;
    std::size_t npcSetsInUse_ = 0;
};
