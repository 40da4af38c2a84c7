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

void CUniverseLexer::action(int rule)
{
    switch (rule) {
    case 1:
        break;
    case 2:
        system_ = nullptr;
        condition = InSystem;
        break;
    case 3:
        // The base exists from its header on, even when its section names no nickname.
        base_ = store_.bases.append();
        base_->key = store_.bases.count();
        condition = InBase;
        break;
    case 4:
        condition = Outside;
        break;
    case 5:
        getWordValue(text, scratch_);
        system_ = findOrCreateSystem(scratch_);
        break;
    case 6:
        if (system_)
            getUIntValue(text, system_->strid_name);
        break;
    case 7:
        if (system_)
            getUIntValue(text, system_->ids_info);
        break;
    case 8:
        if (system_)
            getPooledLineValue(text, length, store_, system_->file);
        break;
    case 9:
        // A later base of the same nickname takes the map entry; both stay in the list.
        getPooledWordValue(text, store_, base_->nickname);
        store_.enterNickname(store_.baseMap, base_, "base");
        break;
    case 10:
        getWordValue(text, scratch_);
        system_ = findOrCreateSystem(scratch_);
        base_->system = system_;
        break;
    case 11:
        getUIntValue(text, base_->strid_name);
        break;
    default:
        break;
    }
}
