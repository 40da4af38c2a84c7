#pragma once
#include "grammars/lexer.h"

#include <string>

class CGameData;
struct BaseRec;
struct EquipmentRec;
struct MarketGoodRec;

// Reads the market files: every MarketGood line of a [BaseGood] becomes an entry of the base's
// market map.
class CMarketLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InBaseGood = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule { Comment = 1,
                BaseGoodHeader,
                OtherHeader,
                Base,
                MarketGood };

    explicit CMarketLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void readBase();
    void readMarketGood();

    CGameData& store_;
    BaseRec* base_ = nullptr;
    EquipmentRec* good_ = nullptr;
    MarketGoodRec* entry_ = nullptr;
    std::string scratch_;
};
