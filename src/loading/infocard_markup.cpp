/*
 * Turns infocard markup into the HTML of the pane by scanning each card's characters, tag by tag,
 * without an XML parser. One converter takes the cards in order through forEachCard and adds them
 * to a single UTF-16 buffer, which becomes UTF-8 at the end. The buffer, the document flag and the
 * centring carry over from card to card. A card's scan ends at its closing RDL tag, a line feed, a
 * 0 or a full buffer.
 */
#include "loading/infocard_markup.h"

#include <string_view>

namespace {

// The game's conversion buffer, in characters, terminator included; longer output is cut.
constexpr std::size_t kBufferSize = 20480;

// The line feed is left out because convert takes it as the end of the card.
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; }

bool startsWith(const Utf16Text& text, std::size_t at, std::u16string_view prefix)
{
    // No prefix holds a 0, so a text ending inside the prefix fails there and is not read further.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (text.at(at + i) != prefix[i])
            return false;
    return true;
}

class CInfocardConverter {
public:
    std::optional<std::string> run(std::span<const std::optional<Utf16Text>> markup)
    {
        // A card that yields no output still counts, so the result is then an empty string and not
        // nullopt.
        if (!forEachCard(
                markup, [this](const Utf16Text& card) { convert(card); }, [this] { append(u"<BR>"); }))
            return std::nullopt;
        return toUtf8(out_);
    }

private:
    // full_ is needed besides the size: copyText may drop half a pair, and the freed place must
    // not be filled later.
    bool full() const { return full_ || out_.size() >= kBufferSize - 1; }

    // Made only when more than its length + 1 characters are left; a failed append changes nothing.
    bool append(std::u16string_view s)
    {
        // With 20474 characters written, 6 are left and a 4-character tag fits (6 > 5); with 20475
        // it is refused, though text may still fill the rest.
        if (full() || kBufferSize - out_.size() <= s.size() + 1)
            return false;
        out_ += s;
        return true;
    }

    void convert(const Utf16Text& text)
    {
        std::size_t at = markupStart(text);
        while (!full()) {
            // Also passes over the attributes and '>' of tags handled below, as those branches
            // leave at behind the name.
            while (text.at(at) != u'<') {
                if (text.at(at) == 0 || text.at(at) == u'\n')
                    return;
                ++at;
            }
            ++at;
            if (text.at(at) == 0 || text.at(at) == u'\n')
                return;
            const std::size_t name = at;
            // A '/' itself ends a name, so for a closing tag at stays on it and the comparisons
            // below read on from name.
            if (text.at(at) != u'/')
                while (!endsName(text.at(at)))
                    ++at;

            if (startsWith(text, name, u"RDL")) {
                inDocument_ = true;
            } else if (startsWith(text, name, u"/RDL")) {
                inDocument_ = false;
                return;
            } else if (startsWith(text, name, u"TEXT")) {
                // A TEXT tag with attributes or a '/' has no '>' right after its name, so nothing
                // is copied.
                if (inDocument_ && text.at(at) == u'>')
                    at = copyText(text, at + 1);
            } else if (startsWith(text, name, u"PARA")) {
                append(u"<BR>");
            } else if (startsWith(text, name, u"JUST")) {
                justify(text, at);
            } else {
                while (!endsTag(text.at(at)))
                    ++at;
                if (text.at(at) == u'/')
                    ++at;
                if (text.at(at) == u'>')
                    ++at;
            }
        }
    }

    static bool endsTag(char16_t c) { return c == u'>' || c == u'/' || c == u'\n' || c == 0; }
    static bool endsName(char16_t c) { return endsTag(c) || isSpace(c); }

    // Copies a text verbatim up to the next tag or line end; what does not fit is cut and the
    // buffer then counts as full.
    std::size_t copyText(const Utf16Text& text, std::size_t at)
    {
        // Stops on the '<' without passing it, so that convert finds the next tag there.
        for (char16_t c = text.at(at); c != u'<' && c != u'\n' && c != 0; c = text.at(++at)) {
            if (out_.size() >= kBufferSize - 1) {
                full_ = true;
                // A cut between the halves of a surrogate pair leaves no half behind.
                if (isHighSurrogate(out_.back()))
                    out_.pop_back();
                break;
            }
            out_ += c;
        }
        return at;
    }

    // <JUST loc="center"> opens a centred block, any other loc closes it.
    void justify(const Utf16Text& text, std::size_t at)
    {
        // Looks through the attributes for loc; a tag without it leaves the centring as it is.
        for (;;) {
            while (isSpace(text.at(at)))
                ++at;
            if (endsTag(text.at(at)))
                return;
            if (startsWith(text, at, u"loc=\""))
                break;
            while (!endsName(text.at(at)))
                ++at;
        }
        if (startsWith(text, at + 5, u"center")) {
            // centred_ changes only when the tag was really written, so a refused opening gets no
            // closing tag, and a repeated "center" does not nest.
            if (!centred_ && append(u"<center>"))
                centred_ = true;
        } else if (centred_ && append(u"</center>")) {
            centred_ = false;
        }
    }

    std::u16string out_;
    bool full_ = false;
    bool inDocument_ = false;
    bool centred_ = false;
};

} // namespace

std::optional<std::string> convertInfocard(std::span<const std::optional<Utf16Text>> markup)
{
    return CInfocardConverter().run(markup);
}

std::size_t markupStart(const Utf16Text& text)
{
    std::size_t at = text.at(0) == u'\uFEFF' ? 1 : 0;
    if (!startsWith(text, at, u"<?xml"))
        return at;
    // Without a closing "?>" the loop runs out and at still points to the prolog's start.
    for (std::size_t end = at + 5; text.at(end) != 0; ++end) {
        if (startsWith(text, end, u"?>")) {
            at = end + 2;
            // A line feed left here would make convert end the card before its first tag.
            while (isSpace(text.at(at)) || text.at(at) == u'\n')
                ++at;
            return at;
        }
    }
    return at;
}
