/*
 * Folds case by looking a code point up in a table of runs, and applies that lookup character by
 * character to UTF-8 text. foldCase for text and unfoldedOffset both step with foldOne, so an
 * offset in the folded text is counted over the same characters that produced it.
 */
#include "platform/case_fold.h"

#include "platform/case_fold_table.h"
#include "platform/utf16.h"

#include <algorithm>

namespace platform {

namespace {

// The character at text[at] folded, appended to out; gives the length it had in text.
std::size_t foldOne(std::string_view text, std::size_t at, std::string& out)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
        return 1;
    }
    char32_t code = 0;
    const std::size_t length = decodeUtf8(text, at, code);
    if (length == 0) {
        out += static_cast<char>(byte);
        return 1;
    }
    appendUtf8(out, foldCase(code));
    return length;
}

} // namespace

char32_t foldCase(char32_t code)
{
    const auto* end = std::end(case_fold::kRuns);
    // Finds the first run that starts after code, so the run before it is the one candidate. This
    // needs kRuns sorted by first.
    const auto* run = std::upper_bound(std::begin(case_fold::kRuns), end, code,
                                       [](char32_t c, const case_fold::Run& r) { return c < r.first; });
    if (run == std::begin(case_fold::kRuns))
        return code;
    --run;
    // In a run with step 2, code points at an odd distance from first are returned unchanged.
    if (code > run->last || (code - run->first) % run->step != 0)
        return code;
    return static_cast<char32_t>(static_cast<int32_t>(code) + run->distance);
}

std::string foldCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        at += foldOne(text, at, out);
    return out;
}

std::size_t unfoldedOffset(std::string_view text, std::size_t folded)
{
    std::string character;
    std::size_t at = 0;
    std::size_t reached = 0;
    while (at < text.size() && reached < folded) {
        character.clear();
        at += foldOne(text, at, character);
        reached += character.size();
    }
    return at;
}

} // namespace platform
