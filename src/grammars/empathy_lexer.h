#pragma once
#include "grammars/lexer.h"
#include "model/hash_map.h"

#include <string>

class CGameData;
struct FactionRec;
struct FactionRepRec;

// Reads empathy.ini: the reputation changes that game events cause for existing factions, and
// the empathy rate of each pair that has a reputation.
class CEmpathyLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InEffects = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        RepChangeEffectsHeader,
        OtherHeader,
        Group,
        ObjectDestruction,
        RandomMissionSuccess,
        RandomMissionFailure,
        RandomMissionAbortion,
        EmpathyRate,
    };

    explicit CEmpathyLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void selectGroup();
    void readEvent(float FactionRec::*field);
    void readEmpathyRate();

    CGameData& store_;
    FactionRec* faction_ = nullptr;
    std::string nickname_;
    FactionRec* other_ = nullptr;
    FactionRepRec* rep_ = nullptr;
    // The current faction's reputations by other faction (the last entry of a pair wins).
    CNumberMap<const FactionRec*, FactionRepRec*> reps_{17};
};
