#pragma once
#include "grammars/lexer.h"

#include <string>

class CGameData;
struct FactionRec;

// Reads faction_prop.ini: each [FactionProps] names a faction (affiliation) and the NPC ships it
// fields (npc_ship), which gain the faction. Names of no faction or NPC ship are passed over.
class CFactionPropLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InProps = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule { Comment = 1,
                PropsHeader,
                OtherHeader,
                Affiliation,
                NpcShip };

    explicit CFactionPropLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void addShip();

    CGameData& store_;
    FactionRec* faction_ = nullptr;
    std::string scratch_;
};
