#include "grammars/lexer.h"

#include <cstring>
#include <limits>

// Moves p to the end of the next token at or after p and returns its rule and start; false at the
// text's end. Inside a line only the comment rule could match, and it ends with the line, so the
// rest of a line after a token is skipped; where nothing matches, the byte is skipped.
bool CLexer::scanNext(const Grammar& grammar, const char*& p, const char* end, bool& atLineStart,
                      int condition, int& rule, const char*& start)
{
    while (p < end) {
        if (!atLineStart) {
            // Most tokens stop right at their line's end, which needs no search.
            if (*p == '\n' || (*p == '\r' && p + 1 < end && p[1] == '\n')) {
                p += *p == '\n' ? 1 : 2;
                atLineStart = true;
                continue;
            }
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (!nl) {
                p = end;
                break;
            }
            p = static_cast<const char*>(nl) + 1;
            atLineStart = true;
            continue;
        }
        const char* first = p;
        while (first < end && (*first == ' ' || *first == '\t'))
            ++first;
        if (first == end) {
            p = end;
            break;
        }
        const char* stop = first;
        const int found = grammar.match(stop, end, condition);
        if (found != NoMatch && stop > first) {
            rule = found;
            start = first;
            p = stop;
            atLineStart = stop[-1] == '\n';
            return true;
        }
        atLineStart = *first == '\n';
        p = first + 1;
    }
    return false;
}

bool CLexer::tokenize(const Grammar& grammar, std::string_view input, std::vector<Token>& tokens,
                      const std::atomic<bool>* enough)
{
    tokens.clear();
    if (input.size() > std::numeric_limits<uint32_t>::max())
        return false;
    const char* const base = input.data();
    const char* p = base;
    bool atLineStart = true;
    int state = 0;
    int rule = NoMatch;
    const char* start = nullptr;
    while (scanNext(grammar, p, base + input.size(), atLineStart, state, rule, start)) {
        state = grammar.conditionAfter(rule, state);
        tokens.push_back({static_cast<uint32_t>(start - base), static_cast<uint32_t>(p - base),
                          static_cast<uint16_t>(rule), static_cast<uint16_t>(state)});
        // Asked every so many tokens: a look costs more than a token.
        if (enough && tokens.size() % 64 == 0 && enough->load(std::memory_order_relaxed)) {
            const auto at = static_cast<uint32_t>(p - base);
            tokens.push_back({at, at, static_cast<uint16_t>(NoMatch), static_cast<uint16_t>(state)});
            break;
        }
    }
    return true;
}

bool CLexer::create()
{
    reset();
    return true;
}

void CLexer::reset()
{
    condition = 0;
    atLineStart_ = true;
    text = nullptr;
    length = 0;
}

void CLexer::attach(std::string& input, const std::vector<Token>* tokens)
{
    begin_ = input.data();
    cursor_ = begin_;
    end_ = begin_ + input.size();
    // Tokens that do not fit the text are not this text's.
    tokens_ = tokens && (tokens->empty() || tokens->back().stop <= input.size()) ? tokens : nullptr;
}

int CLexer::lex()
{
    char* const base = begin_;
    if (!base)
        return 0; // nothing attached
    const char* p = cursor_;
    const char* const end = end_;
    const Token* next = tokens_ ? tokens_->data() : nullptr;
    const Token* const last = tokens_ ? next + tokens_->size() : nullptr;
    // The tokens were found from the text's start in condition 0.
    bool inStep = tokens_ && cursor_ == base && condition == 0 && atLineStart_;
    for (;;) {
        int rule = NoMatch;
        const char* start = nullptr;
        const Token* token = nullptr;
        if (inStep) {
            if (next == last)
                break;
            token = next++;
            if (token->rule == NoMatch) {
                // They stop short here, right after a token of theirs: the state is theirs.
                inStep = false;
                continue;
            }
            rule = token->rule;
            start = base + token->start;
            p = base + token->stop;
            atLineStart_ = p[-1] == '\n';
        } else if (!scanNext(grammar_, p, end, atLineStart_, condition, rule, start)) {
            break;
        }
        condition = grammar_.conditionAfter(rule, condition);
        act(rule, base + (start - base), base + (p - base));
        if (token) {
            inStep = condition == token->after;
        } else if (tokens_) {
            // Back in step once this token is one of theirs and leaves the condition theirs did.
            const auto at = static_cast<uint32_t>(start - base);
            while (next != last && next->start < at)
                ++next;
            inStep = next != last && next->start == at && next->stop == static_cast<uint32_t>(p - base) &&
                     next->after == condition;
            if (inStep)
                ++next;
        }
    }
    cursor_ = end_;
    tokens_ = nullptr;
    condition = 0;
    atLineStart_ = true;
    return 0;
}

void CLexer::act(int rule, char* start, char* stop)
{
    text = start;
    // The token as a text-mode read gives it: a CR before the LF is not part of it.
    char* cr = nullptr;
    if (atLineStart_ && stop - start >= 2 && stop[-2] == '\r')
        cr = stop - 2;
    else if (!atLineStart_ && stop[-1] == '\r' && stop < end_ && *stop == '\n')
        cr = stop - 1;
    char* const nul = cr && atLineStart_ ? stop - 1 : cr ? cr
                                                         : stop;
    const char savedCr = cr ? *cr : '\0';
    const char savedNul = *nul;
    if (cr && atLineStart_)
        *cr = '\n';
    *nul = '\0';
    length = static_cast<std::size_t>(nul - start);
    action(rule);
    *nul = savedNul;
    if (cr)
        *cr = savedCr;
}
