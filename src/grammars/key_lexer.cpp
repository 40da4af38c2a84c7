/*
 * Cuts each matched token into views and hands them to the section and key callbacks. The views
 * point into the text being read and are not copies.
 */
#include "grammars/key_lexer.h"

const CLexer::Grammar CKeyLexer::kGrammar{&CKeyLexer::match, &CKeyLexer::conditionAfter};

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void CKeyLexer::action(int rule)
{
    const std::string_view token(text, length);
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case Header:
        section(token.substr(1, token.size() - 2));
        break;
    case Key: {
        const std::size_t eq = token.find('=');
        std::string_view value = token.substr(eq + 1);
        // Without a ';' find gives npos and substr keeps the whole value. "a = b ; c" reaches key
        // as "a" and "b".
        value = value.substr(0, value.find(';'));
        key(trimmed(token.substr(0, eq)), trimmed(value));
        break;
    }
    }
}
