/*
 * Converts the game's infocard markup into HTML in UTF-8. run hands each card to convert, which
 * reads it tag by tag: TRA, PUSH and POP act on the current style, JUST on the alignment, TEXT
 * adds a styled run to the open line, and PARA closes that line as a division. Text is decoded
 * when read and escaped again when written. Numbers and flags that cannot be read leave the style
 * as it was. Output gathers in one string over all cards, while style, alignment and saved styles
 * start anew with each card.
 */
#include "loading/game_infocard.h"

#include "loading/infocard_markup.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool sameIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// A number as the game writes them in TRA tags: decimal, maybe negative (a 32-bit pattern), or hex.
std::optional<uint32_t> parseNumber(std::u16string_view text)
{
    bool negative = false;
    unsigned base = 10;
    std::size_t at = 0;
    if (at < text.size() && text[at] == u'-') {
        negative = true;
        ++at;
    }
    // A bare "0x" has no digit after it, so it is read as decimal and refused at the x.
    if (text.size() - at > 2 && text[at] == u'0' && (text[at + 1] == u'x' || text[at + 1] == u'X')) {
        base = 16;
        at += 2;
    }
    if (at >= text.size())
        return std::nullopt;
    uint64_t value = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = upper(text[at]);
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so value fits 32 bits before the next step and the 64-bit sum
        // cannot wrap.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // "-1" gives 0 - 1 in 64 bits, cut to 0xFFFFFFFF, a pattern with all bits set.
    return static_cast<uint32_t>(negative ? 0u - value : value);
}

std::optional<bool> parseFlag(std::u16string_view text)
{
    if (sameIgnoringCase(text, u"true") || text == u"1")
        return true;
    if (sameIgnoringCase(text, u"false") || text == u"0")
        return false;
    return std::nullopt;
}

// "#RRGGBB" as 0xRRGGBB.
std::optional<uint32_t> parseColor(std::u16string_view text)
{
    if (text.size() != 7 || text[0] != u'#')
        return std::nullopt;
    const std::optional<uint32_t> value = parseNumber(std::u16string(u"0x") + std::u16string(text.substr(1)));
    return value && *value <= 0xFFFFFF ? value : std::nullopt;
}

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int size = 0;                // 0 normal, 1 big, 2 very big
    std::optional<uint32_t> rgb; // nothing: the page's colour
};

enum class Alignment { Left,
                       Center,
                       Right };

struct Tag {
    std::u16string name; // without the "/" of an end tag
    bool end = false;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;

    // The first attribute of that name wins. The pointer is into this tag and lasts only as long
    // as the tag does.
    const std::u16string* attribute(std::u16string_view wanted) const
    {
        for (const auto& [key, value] : attributes)
            if (sameIgnoringCase(key, wanted))
                return &value;
        return nullptr;
    }
};

void appendCodePoint(std::u16string& out, char32_t c)
{
    // Zero, surrogates and values past Unicode's end become the replacement character, so a
    // numeric reference cannot add half a surrogate pair.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0)
        c = 0xFFFD;
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600: its high part 0x3D gives 0xD83D, its low ten bits 0x200 give
        // 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// A text's characters with XML's entities and numeric references decoded; an unknown or
// unfinished reference stays as written.
std::u16string decodeText(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t semicolon = text[at] == u'&' ? text.find(u';', at) : std::u16string_view::npos;
        // The semicolon must come within 10 characters of the "&"; in "&#x10FFFF;", the highest
        // code point, it is 9 away.
        if (semicolon == std::u16string_view::npos || semicolon - at > 10) {
            out += text[at++];
            continue;
        }
        const std::u16string_view name = text.substr(at + 1, semicolon - at - 1);
        std::optional<char32_t> c;
        if (name == u"amp")
            c = U'&';
        else if (name == u"lt")
            c = U'<';
        else if (name == u"gt")
            c = U'>';
        else if (name == u"quot")
            c = U'"';
        else if (name == u"apos")
            c = U'\'';
        else if (name.size() > 1 && name[0] == u'#') {
            const bool hex = name[1] == u'x' || name[1] == u'X';
            const std::u16string digits = (hex ? u"0x" : u"") + std::u16string(name.substr(hex ? 2 : 1));
            // parseNumber would take "-1" as a 32-bit pattern, so a sign is refused here.
            if (const std::optional<uint32_t> value = digits.front() != u'-' ? parseNumber(digits) : std::nullopt)
                c = static_cast<char32_t>(*value);
        }
        // Only the "&" is copied and the rest is read again, so in "&&lt;" the second "&" still
        // gives "<".
        if (!c) {
            out += text[at++];
            continue;
        }
        appendCodePoint(out, *c);
        at = semicolon + 1;
    }
    return out;
}

// A text node's escaping (the page writes a division's HTML back the same way): quotes need none
// outside attributes, and every attribute is one of ours.
void appendEscaped(std::u16string& out, std::u16string_view text)
{
    for (const char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out += c;
        }
    }
}

// One object serves one conversion: out_ is never cleared, and convert relies on line_ being empty
// when a card starts, which the endLine at its end ensures.
class CGameInfocardConverter {
public:
    std::optional<std::string> run(std::span<const std::optional<Utf16Text>> markup)
    {
        if (!forEachCard(
                markup, [this](const Utf16Text& card) { convert(card); }, [this] { out_ += u"<br>"; }))
            return std::nullopt;
        return toUtf8(out_);
    }

private:
    // Reads a tag at at, just after its "<"; at ends after its ">" (or at the text's end).
    static Tag readTag(const Utf16Text& text, std::size_t& at)
    {
        Tag tag;
        if (text.at(at) == u'/') {
            tag.end = true;
            ++at;
        }
        // A 0 from text.at is taken as the end of the text, so each loop here has to stop at it.
        auto endsName = [&](char16_t c) { return c == 0 || c == u'>' || c == u'/' || c == u'=' || isSpace(c); };
        while (!endsName(text.at(at)))
            tag.name += text.at(at++);
        // Each pass returns or moves on: after the skipping, a key takes at least one character
        // unless an "=" stands there, and the "=" is then stepped over.
        for (;;) {
            while (isSpace(text.at(at)) || text.at(at) == u'/')
                ++at;
            if (text.at(at) == 0)
                return tag;
            if (text.at(at) == u'>') {
                ++at;
                return tag;
            }
            std::u16string key;
            while (!endsName(text.at(at)))
                key += text.at(at++);
            std::u16string value;
            if (text.at(at) == u'=') {
                ++at;
                const char16_t quote = text.at(at);
                if (quote == u'"' || quote == u'\'') {
                    ++at;
                    // Only the same quote ends a quoted value, so it may hold spaces, "/" or ">";
                    // without a closing quote it runs to the text's end.
                    while (text.at(at) != 0 && text.at(at) != quote)
                        value += text.at(at++);
                    if (text.at(at) == quote)
                        ++at;
                } else {
                    while (!endsName(text.at(at)))
                        value += text.at(at++);
                }
            } else if (key.empty()) {
                ++at; // a stray "=": step over it
            }
            tag.attributes.emplace_back(std::move(key), std::move(value));
        }
    }

    void convert(const Utf16Text& text)
    {
        // Each card starts in the game's default style, left-aligned.
        style_ = {};
        saved_.clear();
        alignment_ = Alignment::Left;
        std::size_t at = markupStart(text);
        while (text.at(at) != 0) {
            if (text.at(at) != u'<') {
                ++at; // text outside a TEXT element shows nothing
                continue;
            }
            ++at;
            const Tag tag = readTag(text, at);
            if (sameIgnoringCase(tag.name, u"RDL")) {
                // Tags count only between RDL and its end tag; what follows that end tag is not
                // read.
                inDocument_ = !tag.end;
                if (tag.end)
                    break;
            } else if (tag.end || !inDocument_) {
                // Other end tags need no work: TEXT takes its content at once, and a style lasts
                // until changed or popped.
                continue;
            } else if (sameIgnoringCase(tag.name, u"TEXT")) {
                std::u16string content;
                // Cut at the next "<" before decoding, so that a "&lt;" in the text does not end
                // it.
                while (text.at(at) != 0 && text.at(at) != u'<')
                    content += text.at(at++);
                addText(decodeText(content));
            } else if (sameIgnoringCase(tag.name, u"PARA")) {
                endLine();
            } else if (sameIgnoringCase(tag.name, u"JUST")) {
                justify(tag);
            } else if (sameIgnoringCase(tag.name, u"TRA")) {
                applyTra(tag);
            } else if (sameIgnoringCase(tag.name, u"PUSH")) {
                // Only the style is saved: a JUST between PUSH and POP stays in force afterwards.
                // A POP with nothing saved does nothing.
                saved_.push_back(style_);
            } else if (sameIgnoringCase(tag.name, u"POP") && !saved_.empty()) {
                style_ = saved_.back();
                saved_.pop_back();
            }
        }
        // A last line with no PARA after it would otherwise run into the next card or be lost.
        if (lineHasText_)
            endLine();
        inDocument_ = false;
    }

    void justify(const Tag& tag)
    {
        const std::u16string* loc = tag.attribute(u"loc");
        if (!loc)
            return;
        if (sameIgnoringCase(*loc, u"c") || sameIgnoringCase(*loc, u"center"))
            alignment_ = Alignment::Center;
        else if (sameIgnoringCase(*loc, u"r") || sameIgnoringCase(*loc, u"right"))
            alignment_ = Alignment::Right;
        else if (sameIgnoringCase(*loc, u"l") || sameIgnoringCase(*loc, u"left"))
            alignment_ = Alignment::Left;
    }

    void applyTra(const Tag& tag)
    {
        const std::u16string* dataText = tag.attribute(u"data");
        if (const std::optional<uint32_t> data = dataText ? parseNumber(*dataText) : std::nullopt) {
            const std::u16string* maskText = tag.attribute(u"mask");
            // Without a mask all of data applies; a mask that cannot be read becomes 0 and changes
            // nothing. Mask 1 with data 3 sets bold and leaves italic alone.
            const uint32_t mask = maskText ? parseNumber(*maskText).value_or(0) : 0xFFFFFFFFu;
            if (mask & 1u)
                style_.bold = *data & 1u;
            if (mask & 2u)
                style_.italic = *data & 2u;
            if (mask & 4u)
                style_.underline = *data & 4u;
            // One size bit in the mask is enough to replace the whole size: data 0x20 gives 2,
            // 0x08 or 0x10 gives 1, none of them 0.
            if (mask & 0x38u)
                style_.size = *data & 0x20u ? 2 : *data & 0x18u ? 1
                                                                : 0;
            if (mask & 0xFFFFFF00u) {
                // The upper three bytes are blue, green and red from the top: data 0x0000FF00
                // gives bgr 0x0000FF and rgb 0xFF0000, pure red. Zero means the default colour, so
                // an explicit black can come only from the color attribute.
                const uint32_t bgr = *data >> 8;
                if (bgr == 0)
                    style_.rgb.reset(); // the default colour
                else
                    style_.rgb = (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | (bgr >> 16 & 0xFFu);
            }
        }
        auto flag = [&](const char16_t* name, bool& out) {
            if (const std::u16string* value = tag.attribute(name))
                if (const std::optional<bool> on = parseFlag(*value))
                    out = *on;
        };
        // The named attributes are applied after data and so win over it.
        flag(u"bold", style_.bold);
        flag(u"italic", style_.italic);
        flag(u"underline", style_.underline);
        if (const std::u16string* color = tag.attribute(u"color")) {
            if (sameIgnoringCase(*color, u"default"))
                style_.rgb.reset();
            else if (const std::optional<uint32_t> rgb = parseColor(*color))
                style_.rgb = rgb;
        }
    }

    void addText(std::u16string_view text)
    {
        if (text.empty())
            return;
        // The first run fixes the line's alignment, so a JUST later in the line takes effect from
        // the next one.
        if (!lineHasText_)
            lineAlignment_ = alignment_;
        lineHasText_ = true;
        std::u16string css;
        if (style_.bold)
            css += u"font-weight:bold;";
        if (style_.italic)
            css += u"font-style:italic;";
        if (style_.underline)
            css += u"text-decoration:underline;";
        if (style_.size)
            css += style_.size == 2 ? u"font-size:x-large;" : u"font-size:larger;";
        if (style_.rgb) {
            char color[8];
            // "#", six digits and the ending zero fill the 8 characters exactly; the mask rules
            // out a seventh digit.
            std::snprintf(color, sizeof color, "#%06x", static_cast<unsigned>(*style_.rgb & 0xFFFFFFu));
            css += u"color:";
            for (const char* c = color; *c; ++c)
                css += static_cast<char16_t>(*c);
            css += u';';
        }
        if (!css.empty())
            line_ += u"<span style=\"" + css + u"\">";
        appendEscaped(line_, text);
        if (!css.empty())
            line_ += u"</span>";
    }

    void endLine()
    {
        // A blank line has no first run to take an alignment from, so it uses the current one.
        const Alignment alignment = lineHasText_ ? lineAlignment_ : alignment_;
        out_ += alignment == Alignment::Center  ? u"<div style=\"text-align:center\">"
                : alignment == Alignment::Right ? u"<div style=\"text-align:right\">"
                                                : u"<div>";
        out_ += lineHasText_ ? line_ : u"<br>"; // an empty paragraph is a blank line
        out_ += u"</div>";
        line_.clear();
        lineHasText_ = false;
    }

    std::u16string out_;
    std::u16string line_;
    bool lineHasText_ = false;
    Alignment lineAlignment_ = Alignment::Left;
    Alignment alignment_ = Alignment::Left;
    Style style_;
    std::vector<Style> saved_;
    bool inDocument_ = false;
};

} // namespace

std::optional<std::string> convertGameInfocard(std::span<const std::optional<Utf16Text>> markup)
{
    return CGameInfocardConverter().run(markup);
}
