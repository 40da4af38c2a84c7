/*
 * Searches the records of the master lists by name, nickname, infocard text and number. The order
 * of calls is collect, then optionally readTexts, then find, whose hits searchTable turns into
 * rows. Entries, plain texts and folded texts are parallel vectors sharing one index, and
 * textsRead_ tells whether the last two may be used. No lock guards them, so callers must not let
 * readTexts overlap with collect or find on the same object.
 */
#include "views/record_search.h"

#include "model/records.h"
#include "platform/case_fold.h"
#include "platform/utf16.h"
#include "routes/nickname_hash.h"
#include "views/html_entities.h"
#include "views/list_sources.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace {

// UTF-8 continuation bytes have the top bits 10. In C3 A9, the two bytes of one letter, A9 & C0 is
// 80 and matches, while C3 & C0 is C0 and does not.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Some words around the match at [at, at + length), cut on character boundaries.
std::string excerptOf(const std::string& text, std::size_t at, std::size_t length)
{
    constexpr std::size_t kAround = 40;
    // The test keeps the unsigned subtraction from wrapping. A match of 5 bytes at 100 in a text
    // of 300 gives 60 to 145 with dots at both ends; a match at 25 starts at 0 without leading
    // dots.
    std::size_t begin = at > kAround ? at - kAround : 0;
    std::size_t end = std::min(text.size(), at + length + kAround);
    // Both ends move outwards, so a character on the edge is kept whole rather than dropped.
    while (begin > 0 && isContinuation(text[begin]))
        --begin;
    while (end < text.size() && isContinuation(text[end]))
        ++end;
    std::string excerpt = begin > 0 ? "..." : "";
    excerpt.append(text, begin, end - begin);
    if (end < text.size())
        excerpt += "...";
    return excerpt;
}

void appendEntity(std::string& out, std::string_view entity)
{
    // These two come before the table lookup: apos is not an HTML 4 name, and nbsp is to become an
    // ordinary blank that a typed search text can match.
    if (entity == "apos")
        out += '\'';
    else if (entity == "nbsp")
        out += ' ';
    else if (const auto named = namedEntity(entity))
        platform::appendUtf8(out, *named);
    else if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        // Both "#65" and "#x41" arrive here without the ampersand and semicolon, and both give 65,
        // the letter A.
        const std::string digits(entity.substr(hex ? 2 : 1));
        char* end = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // Stray characters after the digits, zero, surrogates and values beyond Unicode's last
        // code point become U+FFFD, the replacement character.
        if (digits.empty() || *end || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += "\xEF\xBF\xBD";
            return;
        }
        platform::appendUtf8(out, static_cast<char32_t>(code));
    } else {
        // An unknown name is put back as it was written, so no text is lost.
        out += '&';
        out += entity;
        out += ';';
    }
}

// The resource ids a record's keys name, with the keys' names as the files write them.
std::vector<std::pair<const char*, uint32_t>> namedIdsOf(const SourceRecord& source)
{
    if (const auto* base = std::get_if<const BaseRec*>(&source))
        return {{"strid_name", (*base)->strid_name}, {"ids_info", (*base)->ids_info}};
    if (const auto* faction = std::get_if<const FactionRec*>(&source))
        return {{"ids_name", (*faction)->ids_name}, {"ids_short_name", (*faction)->ids_short_name}, {"ids_info", (*faction)->ids_info}};
    if (const auto* ship = std::get_if<const ShipRec*>(&source))
        return {{"ids_name", (*ship)->ids_name}, {"ids_info", (*ship)->ids_info}, {"ids_info1", (*ship)->ids_info1}};
    // Guns are a separate alternative of the variant but convert to EquipmentRec, so both kinds
    // share the same two keys.
    const EquipmentRec* item = nullptr;
    if (const auto* gun = std::get_if<const GunRec*>(&source))
        item = *gun;
    else if (const auto* equipment = std::get_if<const EquipmentRec*>(&source))
        item = *equipment;
    if (item)
        return {{"ids_name", item->ids_name}, {"ids_info", item->ids_info}};
    return {};
}

// A search text that is a number: decimal, or hexadecimal after 0x, fitting 32 bits.
std::optional<uint32_t> searchedNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int base = 10;
    // A bare "0x" is too short for the prefix, stays decimal and fails at the x. "0x1F" becomes
    // "1F" in base 16, which is 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // The whole text must be used up, so "12a" is no number, and neither is 4294967296, which
    // overflows 32 bits.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

std::string infocardPlainText(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    // Adds no blank at the start or after another one, so "a <br> b" becomes "a b".
    auto blank = [&] {
        if (!out.empty() && out.back() != ' ')
            out += ' ';
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t close = html.find('>', i);
            // A tag that is never closed ends the text, and the rest is dropped.
            if (close == std::string_view::npos)
                break;
            const std::string tag = platform::foldCase(html.substr(i + 1, close - i - 1));
            // Compares prefixes only, so "br/" and "para" count as breaks too.
            if (tag.starts_with("br") || tag.starts_with('p') || tag.starts_with("/p"))
                blank();
            i = close + 1;
        } else if (c == '&') {
            const std::size_t semicolon = html.find(';', i);
            // A reference has at most nine characters between ampersand and semicolon. Otherwise
            // the ampersand is plain text and reading goes on right after it.
            if (semicolon == std::string_view::npos || semicolon - i > 10) {
                out += '&';
                ++i;
                continue;
            }
            appendEntity(out, html.substr(i + 1, semicolon - i - 1));
            i = semicolon + 1;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank();
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

void CRecordSearch::collect(CViewLists& lists)
{
    entries_.clear();
    texts_.clear();
    folded_.clear();
    // The old texts belong to the old entries' indices, so find must not use them until readTexts
    // has run again.
    textsRead_ = false;
    for (ListId id : kMasterListIds) {
        CFLListCtrl& list = lists.list(id);
        for (std::size_t row = 0; row < list.rowCount(); ++row) {
            const SourceRecord record = list.sourceOf(row);
            const char* nickname = nicknameOf(record);
            Entry entry{id, recordKey(record), list.cellText(row, CFLListCtrl::NameColumn), nickname ? nickname : "", ownInfocardIdsOf(record), namedIdsOf(record), {}, 0};
            entry.folded = platform::foldCase(entry.name);
            // Measured after folding, because it splits the folded string. "Manhattan" with "Li01"
            // gives "manhattanli01" and 9.
            entry.nameSize = entry.folded.size();
            entry.folded += platform::foldCase(entry.nickname);
            entries_.push_back(std::move(entry));
        }
    }
}

bool CRecordSearch::readTexts(IInfocardSource& source, const std::atomic<bool>* cancel)
{
    // The texts gather in locals, so a cancelled run leaves the members untouched.
    std::vector<std::string> texts;
    std::vector<std::string> folded;
    texts.reserve(entries_.size());
    folded.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        // Polled before each record, so a load already begun still finishes.
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        const auto html = source.loadInfocard(entry.infocardIds);
        // A record without an infocard still gets an empty text, which keeps the indices aligned
        // with entries_.
        texts.push_back(html ? infocardPlainText(*html) : std::string());
        folded.push_back(platform::foldCase(texts.back()));
    }
    texts_ = std::move(texts);
    folded_ = std::move(folded);
    textsRead_ = true;
    return true;
}

std::vector<SearchHit> CRecordSearch::find(std::string_view text) const
{
    std::vector<SearchHit> hits;
    const std::string needle = platform::foldCase(text);
    // An empty needle would be found in every text.
    if (needle.empty())
        return hits;
    const std::optional<uint32_t> number = searchedNumber(text);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        std::string where;
        auto add = [&](const char* field) { where += where.empty() ? field : std::string(", ") + field; };
        const std::string_view folded = entry.folded;
        // The two halves are searched apart, so a match cannot straddle the point where name and
        // nickname join.
        if (folded.substr(0, entry.nameSize).find(needle) != std::string_view::npos)
            add("name");
        if (folded.substr(entry.nameSize).find(needle) != std::string_view::npos)
            add("nickname");
        std::string excerpt;
        if (textsRead_) {
            const std::size_t at = folded_[i].find(needle);
            if (at != std::string::npos) {
                add("infocard");
                // The offset counts folded bytes, and folding can change a character's length, so
                // both ends of the match are mapped back to the original text.
                const std::size_t begin = platform::unfoldedOffset(texts_[i], at);
                excerpt = excerptOf(texts_[i], begin, platform::unfoldedOffset(texts_[i], at + needle.size()) - begin);
            }
        }
        if (number) {
            for (const auto& [key, id] : entry.namedIds)
                if (id == *number && id != 0)
                    add(key);
            if (!entry.nickname.empty() && nicknameId(entry.nickname) == *number)
                add("nickname hash");
        }
        if (!where.empty())
            hits.push_back({entry.list, entry.record, entry.name, entry.nickname, std::move(where), std::move(excerpt)});
    }
    return hits;
}

ListTable searchTable(const std::vector<SearchHit>& hits)
{
    ListTable table;
    table.columns = {"Kind", "Name", "Nickname", "Match", "Excerpt"};
    // The cells must follow the order of the headings above.
    for (const SearchHit& hit : hits)
        table.rows.push_back({listName(hit.list), hit.name, hit.nickname, hit.where, hit.excerpt});
    return table;
}
