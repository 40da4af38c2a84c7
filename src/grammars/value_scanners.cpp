#include "grammars/value_scanners.h"

#include "model/game_data.h"
#include "model/records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

const char* afterEquals(const char* token)
{
    const char* eq = std::strchr(token, '=');
    return eq ? eq + 1 : token + std::strlen(token);
}

const char* skipBlanks(const char* p)
{
    while (isBlank(*p))
        ++p;
    return p;
}

std::string_view word(const char* token)
{
    const char* start = skipBlanks(afterEquals(token));
    const char* p = start;
    while (*p && *p != ',' && *p != ';' && !isBlank(*p) && *p != '\n')
        ++p;
    return {start, static_cast<std::size_t>(p - start)};
}

// The value of a line: from after "=" and its blanks to the end of the token, trailing blanks cut.
std::string_view line(const char* token, std::size_t length)
{
    const char* end = token + length;
    const char* start = skipBlanks(afterEquals(token));
    if (start >= end)
        return {};
    while (end > start && isBlank(end[-1]))
        --end;
    return {start, static_cast<std::size_t>(end - start)};
}

// Single-precision powers of ten for up to eight fraction digits.
constexpr float kFractionScale[9] = {1.0f, 0.1f, 0.01f, 0.001f, 0.0001f, 1e-5f, 1e-6f, 1e-7f, 1e-8f};

// Narrowing a double beyond the float range gives infinity, as the game's conversion does.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

} // namespace

void assignLower(std::string& out, std::string_view text)
{
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = lower(text[i]);
}

const char* getWordValue(const char* token, std::string& out)
{
    const std::string_view w = word(token);
    assignLower(out, w);
    return w.data() + w.size();
}

const char* getPooledWordValue(const char* token, CGameData& store, const char*& out)
{
    const std::string_view w = word(token);
    out = store.arena.copyLower(w);
    return w.data() + w.size();
}

void getEquipLine(const char* token, std::size_t length, CGameData& store, EquipLineRec& line)
{
    std::string_view rest = ::line(token, length);
    // The values between the commas, blanks around them cut.
    auto next = [&rest] {
        const std::size_t comma = rest.find(',');
        std::string_view value = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!value.empty() && isBlank(value.front()))
            value.remove_prefix(1);
        while (!value.empty() && isBlank(value.back()))
            value.remove_suffix(1);
        return value;
    };
    line.nickname = store.arena.copyLower(next());
    EquipmentRec** found = store.goods.lookup(line.nickname);
    line.item = found ? *found : nullptr;
    line.hardpoint = line.cargo ? "" : store.arena.copy(next());
    const std::string_view count = next();
    int64_t n = 0;
    for (std::size_t i = 0; i < count.size() && isDigit(count[i]) && n <= INT32_MAX; ++i)
        n = n * 10 + (count[i] - '0');
    line.count = count.empty() || !isDigit(count[0]) ? 1 : static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

bool getLineValue(const char* token, std::size_t length, std::string& out)
{
    const std::string_view v = line(token, length);
    if (v.empty())
        return false;
    assignLower(out, v);
    return true;
}

bool getPooledLineValue(const char* token, std::size_t length, CGameData& store, const char*& out)
{
    const std::string_view v = line(token, length);
    if (v.empty())
        return false;
    out = store.arena.copyLower(v);
    return true;
}

void getUIntValue(const char* token, uint32_t& out)
{
    const char* p = afterEquals(token);
    while (*p && !isDigit(*p))
        ++p;
    if (*p)
        parseUInt(p, out);
}

void getUIntValue(const char* token, int32_t& out)
{
    uint32_t value = static_cast<uint32_t>(out);
    getUIntValue(token, value);
    out = static_cast<int32_t>(value);
}

const char* getFloatValue(const char* token, float& out)
{
    const char* p = afterEquals(token);
    while (*p && *p != '-' && *p != '.' && !isDigit(*p))
        ++p;
    if (!*p)
        return p;
    return parseFloat(p, out);
}

const char* parseUInt(const char* text, uint32_t& out)
{
    uint32_t value = 0;
    while (isDigit(*text))
        value = value * 10u + static_cast<uint32_t>(*text++ - '0');
    out = value;
    return text;
}

const char* parseFloat(const char* text, float& out)
{
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    uint64_t whole = 0;
    uint32_t fraction = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (;; ++p) {
        if (isDigit(*p)) {
            if (!inFraction) {
                whole = whole * 10u + static_cast<uint64_t>(*p - '0');
            } else if (fractionDigits < 8) {
                // Digits beyond the eighth are below the precision of the scale table.
                fraction = fraction * 10u + static_cast<uint32_t>(*p - '0');
                ++fractionDigits;
            }
        } else if (*p == '.') {
            inFraction = true;
        } else {
            break;
        }
    }
    float value = static_cast<float>(whole) + static_cast<float>(fraction) * kFractionScale[fractionDigits];
    // An exponent counts only when digits follow it ("20e6", "1.5E-3").
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (*q == '+' || *q == '-')
            negativeExponent = *q++ == '-';
        if (isDigit(*q)) {
            int exponent = 0;
            while (isDigit(*q)) {
                if (exponent < 1000)
                    exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            // As the game's reader (the C library's conversion): a zero mantissa stays zero
            // whatever the exponent, a value past the float range becomes infinity and one below
            // its smallest step becomes zero. Never 0 times infinity, which is not a number.
            if (value != 0.0f)
                value = static_cast<float>(static_cast<double>(value) *
                                           std::pow(10.0, negativeExponent ? -exponent : exponent));
            p = q;
        }
    }
    out = negative ? -value : value;
    return p;
}
