#include "grammars/universe_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

SystemRec* CUniverseLexer::findOrCreateSystem(std::string_view nickname)
{
    if (SystemRec** found = store_.systemMap.lookup(nickname))
        return *found;
    SystemRec* system = store_.systems.append();
    system->nickname = store_.arena.copyLower(nickname);
    store_.systemMap.set(system->nickname, system);
    return system;
}

const CLexer::Grammar CUniverseLexer::kGrammar{&CUniverseLexer::match, &CUniverseLexer::conditionAfter};

int CUniverseLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case SystemHeader: return InSystem;
    case BaseHeader: return InBase;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CUniverseLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case SystemHeader:
        system_ = nullptr;
        break;
    case BaseHeader:
        // The base exists from its header on, even when its section names no nickname.
        base_ = store_.bases.append();
        base_->key = store_.bases.count();
        break;
    case OtherHeader:
        break;
    case SystemNickname:
        getWordValue(text, scratch_);
        system_ = findOrCreateSystem(scratch_);
        break;
    case SystemStridName:
        if (system_)
            getUIntValue(text, system_->strid_name);
        break;
    case SystemIdsInfo:
        if (system_)
            getUIntValue(text, system_->ids_info);
        break;
    case SystemFile:
        if (system_)
            getPooledLineValue(text, length, store_, system_->file);
        break;
    case BaseNickname:
        // A later base of the same nickname takes the map entry; both stay in the list.
        getPooledWordValue(text, store_, base_->nickname);
        store_.enterNickname(store_.baseMap, base_, "base");
        break;
    case BaseSystem:
        getWordValue(text, scratch_);
        system_ = findOrCreateSystem(scratch_);
        base_->system = system_;
        break;
    case BaseStridName:
        getUIntValue(text, base_->strid_name);
        break;
    }
}
