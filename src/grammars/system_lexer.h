#pragma once
#include "grammars/lexer.h"

#include <cstdint>
#include <string>

class CGameData;
struct BaseRec;
struct FactionRec;

// Reads one star system file: the objects that stand for bases give them their infocard and
// their factions. Creates no records.
class CSystemLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InObject = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        ObjectHeader,
        OtherHeader,
        Nickname,
        Base,
        Archetype,
        DockWith,
        IdsName,
        IdsInfo,
        Reputation,
        Faction,
        Loadout,
    };

    explicit CSystemLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void startObject();
    void readBaseName();
    void readArchetype();
    void readIdsInfo();
    void readFactionKey(FactionRec* BaseRec::*field, std::string& remembered);
    void attach();
    // Counts a use of the loadout the object names, for the loadouts read later.
    void countLoadout();
    void setFaction(FactionRec* BaseRec::*field, const std::string& nickname);

    CGameData& store_;
    BaseRec* base_ = nullptr;
    std::string archetype_;
    std::string baseName_;
    std::string reputation_;
    std::string faction_;
    uint32_t idsName_ = 0;
    uint32_t idsInfo_ = 0;
    std::string scratch_;
};
