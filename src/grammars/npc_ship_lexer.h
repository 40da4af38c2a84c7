#pragma once
#include "grammars/lexer.h"

#include <string>

class CGameData;
struct NpcShipRec;

// Reads npcships.ini: one NPC ship per [NPCShipArch], tied to its ship and its loadout (read
// before it) by nickname; a name that no record has leaves the link empty.
class CNpcShipLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InShip = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule { Comment = 1,
                ShipHeader,
                OtherHeader,
                Nickname,
                Loadout,
                Level,
                ShipArchetype,
                NpcClass };

    explicit CNpcShipLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    // The section's NPC ship, made at its first key.
    NpcShipRec& ship();

    CGameData& store_;
    NpcShipRec* ship_ = nullptr;
};
