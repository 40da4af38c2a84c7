#pragma once
// Helpers for tests that fill a store by hand or through one grammar.
#include "grammars/group_lexer.h"
#include "grammars/lexer.h"
#include "model/game_data.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

// Runs a grammar over texts, one file each, the way a loading step does.
inline void lexFiles(CLexer& lexer, std::initializer_list<std::string_view> files)
{
    ASSERT_TRUE(lexer.create());
    for (std::string_view file : files) {
        std::string text(file);
        lexer.attach(text);
        while (lexer.lex() > 0) {
        }
        lexer.reset();
    }
}

inline FactionRec* faction(CGameData& store, std::string_view nickname)
{
    FactionRec** found = store.factionMap.lookup(nickname);
    return found ? *found : nullptr;
}

inline BaseRec* base(CGameData& store, std::string_view nickname)
{
    BaseRec** found = store.baseMap.lookup(nickname);
    return found ? *found : nullptr;
}

// Factions made the way the groups files make them.
inline void addFactions(CGameData& store, std::initializer_list<std::string_view> nicknames)
{
    for (std::string_view nickname : nicknames)
        CGroupLexer::findOrCreateFaction(store, nickname);
}

// An item as the equipment or ship grammar leaves it: in its list and in the goods map.
template <class T> T* addItem(CGameData& store, CKindList<T>& list, EquipmentKind kind, std::string_view nickname)
{
    T* item = list.append();
    item->kind = kind;
    item->nickname = store.arena.copy(nickname);
    store.goods.set(item->nickname, item);
    return item;
}
