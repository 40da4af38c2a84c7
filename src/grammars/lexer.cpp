#include "grammars/lexer.h"

#include <cstring>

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

void CLexer::attach(std::string& input)
{
    cursor_ = input.data();
    end_ = input.data() + input.size();
}

int CLexer::lex()
{
    char* p = cursor_;
    char* const end = end_;
    while (p < end) {
        if (!atLineStart_) {
            // Only the comment rule matches inside a line, and it ends with the line: skip to it.
            // Most tokens stop right at their line's end, which needs no search.
            if (*p == '\n' || (*p == '\r' && p + 1 < end && p[1] == '\n')) {
                p += *p == '\n' ? 1 : 2;
                atLineStart_ = true;
                continue;
            }
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (!nl) {
                p = end;
                break;
            }
            p = static_cast<char*>(const_cast<void*>(nl)) + 1;
            atLineStart_ = true;
            continue;
        }
        char* start = p;
        while (start < end && (*start == ' ' || *start == '\t'))
            ++start;
        if (start == end) {
            p = end;
            break;
        }
        const char* stop = start;
        const int rule = match(stop, end);
        if (rule != NoMatch && stop > start) {
            p = const_cast<char*>(stop);
            atLineStart_ = p[-1] == '\n';
            text = start;
            length = static_cast<std::size_t>(p - start);
            // The token as a text-mode read gives it: a CR before the LF is not part of it.
            char* cr = nullptr;
            if (atLineStart_ && length >= 2 && p[-2] == '\r')
                cr = p - 2;
            else if (!atLineStart_ && p[-1] == '\r' && p < end && *p == '\n')
                cr = p - 1;
            char* const nul = cr && atLineStart_ ? p - 1 : cr ? cr
                                                              : p;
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
        } else {
            // Nothing matches here: the byte is skipped.
            atLineStart_ = *start == '\n';
            p = start + 1;
        }
    }
    cursor_ = end;
    condition = 0;
    atLineStart_ = true;
    return 0;
}
