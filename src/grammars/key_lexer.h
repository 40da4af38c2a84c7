#pragma once
#include "grammars/lexer.h"

#include <string_view>

// Any INI file as sections and key lines, for readers that want a few keys of many kinds of file
// and do without records of the store. Section and key names reach the reader as written.
class CKeyLexer : public CLexer {
public:
    enum Condition { Any = 0 };
    // The rules of the grammar's .re file, in its order.
    enum Rule {
        Comment = 1,
        Header,
        Key,
    };

    CKeyLexer() : CLexer(kGrammar) {}

    static const Grammar kGrammar;

protected:
    // A section header's name, without its brackets.
    virtual void section(std::string_view name) = 0;
    // A key line: its name and its value, both without surrounding blanks, the value without a
    // comment after it.
    virtual void key(std::string_view name, std::string_view value) = 0;

    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state) { return state; }
    void action(int rule) override;
};
