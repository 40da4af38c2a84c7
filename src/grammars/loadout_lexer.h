#pragma once
#include "grammars/lexer.h"

#include <string>

class CGameData;
struct LoadoutRec;

// Reads the loadout files: one loadout per [Loadout], with its archetype and every equip and
// cargo line. A line's item is looked up among the records read before; an unknown item stays a
// line without a record.
class CLoadoutLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InLoadout = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule { Comment = 1,
                LoadoutHeader,
                OtherHeader,
                Nickname,
                Archetype,
                Equip,
                Cargo };

    explicit CLoadoutLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    // The section's loadout, made at its first key.
    LoadoutRec& loadout();
    void readLine(bool cargo);

    CGameData& store_;
    LoadoutRec* loadout_ = nullptr;
    std::string scratch_;
};
