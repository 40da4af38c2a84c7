#include "grammars/market_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CMarketLexer::kGrammar{&CMarketLexer::match, &CMarketLexer::conditionAfter};

int CMarketLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case BaseGoodHeader: return InBaseGood;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CMarketLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case BaseGoodHeader:
    case OtherHeader:
        base_ = nullptr;
        break;
    case Base:
        readBase();
        break;
    case MarketGood:
        readMarketGood();
        break;
    }
}

void CMarketLexer::readBase()
{
    getWordValue(text, scratch_);
    if (BaseRec** found = store_.baseMap.lookup(scratch_))
        base_ = *found;
}

// The numbers are, in order: level, reputation, stock minimum and maximum, the trade flag and
// the price modifier; missing ones stay 0 and any beyond the sixth are ignored.
void CMarketLexer::readMarketGood()
{
    if (!base_)
        return;
    const char* p = getWordValue(text, scratch_);
    EquipmentRec** found = store_.goods.lookup(scratch_);
    if (!found)
        return;
    good_ = *found;
    CChunkList<MarketGoodRec> owner; // entries are reached through their base's market only
    entry_ = store_.marketGoods.appendTo(owner);
    entry_->good = good_;
    entry_->base = base_;
    store_.marketOf(*base_).set(good_, entry_);
    for (float* field : {&entry_->level_req, &entry_->rep_req, &entry_->stock_min, &entry_->stock_max,
                         &entry_->trade_flag, &entry_->price_modifier}) {
        while (*p && *p != '-' && *p != '.' && (*p < '0' || *p > '9'))
            ++p;
        if (!*p)
            break;
        p = parseFloat(p, *field);
    }
}
