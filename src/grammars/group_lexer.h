#pragma once
#include "grammars/lexer.h"

#include <string>
#include <string_view>

class CGameData;
struct FactionRec;
struct FactionRepRec;

// Reads the groups files: one faction per [Group], with its names and its reputation towards
// the other factions.
class CGroupLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InGroup = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule { Comment = 1,
                GroupHeader,
                OtherHeader,
                Nickname,
                IdsName,
                IdsInfo,
                IdsShortName,
                Rep };

    explicit CGroupLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    // The faction of that lowercased nickname, created (and numbered) when it is new.
    static FactionRec* findOrCreateFaction(CGameData& store, std::string_view nickname);

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void addRep();

    CGameData& store_;
    FactionRec* faction_ = nullptr;
    std::string nickname_;
    float rep_ = 0;
    FactionRepRec* lastRep_ = nullptr;
};
