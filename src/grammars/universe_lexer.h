#pragma once
#include "grammars/lexer.h"

#include <string>
#include <string_view>

class CGameData;
struct SystemRec;
struct BaseRec;

// Reads the universe files: the star systems with the file that describes each, and the bases
// with their system.
class CUniverseLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InSystem = 1,
                     InBase = 2 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        SystemHeader,
        BaseHeader,
        OtherHeader,
        SystemNickname,
        SystemStridName,
        SystemIdsInfo,
        SystemFile,
        BaseNickname,
        BaseSystem,
        BaseStridName,
    };

    explicit CUniverseLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    SystemRec* findOrCreateSystem(std::string_view nickname);

    CGameData& store_;
    SystemRec* system_ = nullptr;
    BaseRec* base_ = nullptr;
    std::string scratch_;
};
