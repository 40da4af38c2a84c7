#pragma once
#include "grammars/lexer.h"
#include "model/hash_map.h"

#include <string>

class CGameData;
class CMBaseScratch;
struct BaseRec;
struct FactionRec;
struct MBaseFaction;
struct MBaseNpc;

// Reads mbases.ini: a base's local faction, and from its bar NPCs the chance that the base
// offers a bribe for each faction (the faction's rep hacks).
class CMBaseLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InMBase = 1,
                     InBaseFaction = 2,
                     InNpc = 3,
                     InRoom = 4 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        MBaseHeader,
        BaseFactionHeader,
        NpcHeader,
        RoomHeader,
        OtherHeader,
        MBaseNickname,
        MBaseLocalFaction,
        BaseFactionFaction,
        BaseFactionWeight,
        BaseFactionNpc,
        NpcNickname,
        NpcAffiliation,
        NpcBribe,
        NpcRumor,
        RoomNickname,
    };

    // The scratch records outlive the grammar: the loading step releases them.
    CMBaseLexer(CGameData& store, CMBaseScratch& scratch) : CLexer(kGrammar), store_(store), scratch_(scratch) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void selectBase();
    void readLocalFaction();
    void readBaseFaction();
    void readBribe();
    // The faction named by the line's first word, or null; kept as the last faction found.
    FactionRec* findFaction();
    void computeBar();
    void addChance(FactionRec& faction, float chance);
    void resetScratch();

    CGameData& store_;
    CMBaseScratch& scratch_;
    BaseRec* base_ = nullptr;
    MBaseNpc* npc_ = nullptr;
    MBaseFaction* baseFaction_ = nullptr;
    FactionRec* lastFaction_ = nullptr;
    std::string word_;
    CNumberMap<const FactionRec*, MBaseFaction*> baseFactions_{17};
    CTextMap<MBaseNpc*> npcs_{17};
};
