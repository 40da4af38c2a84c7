/*
 * Turns the program's CSV or JSON output back into records and fails the running test on anything
 * outside the format. Both readers first check that the text is UTF-8. CSV is read in one loop
 * over the bytes. JSON goes through a recursive descent reader that knows just the one document
 * shape the lists have; it stores its first fault, which readJson reports after the reading. On a
 * fault the test is marked as failed but goes on, with whatever records were read so far.
 */
#include "output_reader.h"

#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Strict UTF-8: no stray bytes and no surrogates (ED A0..BF).
bool validUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : platform::utf8SequenceLength(text, at);
        // A length of 0 is tested first, so the second byte is looked at only in a sequence that
        // was accepted. ED 9F BF is U+D7FF, the last character before the surrogates; ED A0 80
        // would be U+D800.
        if (length == 0 || (lead == 0xED && static_cast<unsigned char>(text[at + 1]) >= 0xA0))
            return false;
        at += length;
    }
    return true;
}

// A JSON document, read by recursive descent; the first fault ends the reading.
class JsonReader {
public:
    // Keeps a reference only, so the text has to outlive the reader.
    explicit JsonReader(const std::string& text) : text_(text) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // An array of strings, numbers and nulls, the cells' texts.
    std::vector<std::string> cells()
    {
        std::vector<std::string> out;
        expect('[');
        if (take(']'))
            return out;
        do {
            skipBlanks();
            // peek does not skip blanks, hence the call before it. Whatever is neither a string
            // nor null is read as a number, so true, a nested array or the nothing after a
            // trailing comma ends in "no number".
            out.push_back(peek() == '"' ? string() : peek() == 'n' ? null()
                                                                   : number());
        } while (!failed() && take(','));
        expect(']');
        return out;
    }

    // {"list": NAME, "columns": [...], "rows": [[...], ...]}, in that order.
    Records document()
    {
        Records records;
        expect('{');
        key("list");
        // The name becomes a record of one cell, so the titles are record 1 and the rows start at
        // record 2.
        records.push_back({string()});
        expect(',');
        key("columns");
        records.push_back(cells());
        expect(',');
        key("rows");
        expect('[');
        if (!take(']')) {
            do
                records.push_back(cells());
            while (!failed() && take(','));
            expect(']');
        }
        expect('}');
        skipBlanks();
        // Blanks such as a final newline are allowed after the closing brace, anything else is a
        // fault.
        if (at_ != text_.size())
            fail("text after the document");
        return records;
    }

private:
    void fail(const std::string& what)
    {
        // Later faults mostly follow from the first one, so only that one is kept, with its
        // position.
        if (error_.empty())
            error_ = what + " at byte " + std::to_string(at_);
    }
    void skipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool take(char c)
    {
        skipBlanks();
        // Once something has failed nothing is taken any more, which is what ends the loops over
        // cells and rows. Unlike expect, a missing character is no fault here.
        if (failed() || peek() != c)
            return false;
        ++at_;
        return true;
    }
    void expect(char c)
    {
        if (!take(c))
            fail(std::string("no '") + c + "'");
    }
    void key(const char* name)
    {
        skipBlanks();
        if (string() != name)
            fail(std::string("no key ") + name);
        expect(':');
    }
    unsigned hex4()
    {
        if (at_ + 4 > text_.size()) {
            fail("a cut \\u escape");
            return 0;
        }
        char* end = nullptr;
        const std::string digits = text_.substr(at_, 4);
        const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
        // strtoul stops at the first character that is no hexadecimal digit: for "00G1" the end is
        // two characters in, not four.
        if (end != digits.c_str() + 4)
            fail("a broken \\u escape");
        at_ += 4;
        return static_cast<unsigned>(value);
    }
    std::string string()
    {
        std::string out;
        skipBlanks();
        if (peek() != '"') {
            fail("no string");
            return out;
        }
        // The loop's own step moves past the character just handled, so each branch has to leave
        // the position on the last byte it used. At the closing quote the break skips that step,
        // and the position is moved by hand.
        for (++at_; !failed(); ++at_) {
            if (at_ >= text_.size()) {
                fail("an unterminated string");
                break;
            }
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                break;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("a control character in a string");
                break;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            const char escaped = ++at_ < text_.size() ? text_[at_] : '\0';
            // The two strings run in parallel: n is at index 5 of the first, and index 5 of the
            // second is the newline.
            const std::string simple = "\"\\/bfnrt";
            const std::string meaning = "\"\\/\b\f\n\r\t";
            if (const std::size_t which = simple.find(escaped); escaped != '\0' && which != std::string::npos) {
                out += meaning[which];
            } else if (escaped == 'u') {
                ++at_;
                char32_t code = hex4();
                // Characters above U+FFFF are written as two escapes. For D83D DE00 the sum is
                // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high half without a low one, or a
                // low half alone, is a fault.
                if (code >= 0xD800 && code < 0xDC00 && text_.compare(at_, 2, "\\u") == 0) {
                    at_ += 2;
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low >= 0xE000)
                        fail("a lone surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xD800 && code < 0xE000) {
                    fail("a lone surrogate");
                }
                platform::appendUtf8(out, code);
                // hex4 leaves the position after the digits; one step back makes up for the loop's
                // increment.
                --at_;
            } else {
                fail("an unknown escape");
            }
        }
        return out;
    }
    // null, a blank number cell: its text is empty.
    std::string null()
    {
        if (text_.compare(at_, 4, "null") != 0)
            fail("no null");
        at_ += 4;
        return {};
    }

    std::string number()
    {
        const std::size_t start = at_;
        if (peek() == '-')
            ++at_;
        const std::size_t digits = at_;
        while (peek() >= '0' && peek() <= '9')
            ++at_;
        // The count starts after the minus sign, so 0 and -0 pass while 007 does not.
        if (at_ == digits || (text_[digits] == '0' && at_ - digits > 1))
            fail("no number");
        if (peek() == '.') {
            const std::size_t fraction = ++at_;
            while (peek() >= '0' && peek() <= '9')
                ++at_;
            if (at_ == fraction)
                fail("a number without fraction digits");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-')
                ++at_;
            const std::size_t exponent = at_;
            while (peek() >= '0' && peek() <= '9')
                ++at_;
            if (at_ == exponent)
                fail("an exponent without digits");
        }
        // The digits are returned as written, so 1.50 stays "1.50" and a test can compare the
        // exact form.
        return text_.substr(start, at_ - start);
    }

    const std::string& text_;
    std::size_t at_ = 0;
    std::string error_;
};

} // namespace

Records readCsv(const std::string& text)
{
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // stand in a function that has a result.
    EXPECT_TRUE(validUtf8(text)) << "the CSV output is no UTF-8";
    Records records;
    std::vector<std::string> record;
    std::string cell;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '"') {
            for (++at;; ++at) {
                if (at >= text.size()) {
                    ADD_FAILURE() << "an unterminated quoted cell";
                    return records;
                }
                // A quote ends the cell unless another follows; of such a pair the first is
                // skipped and the second kept, so "a""b" gives a"b.
                if (text[at] == '"' && (at + 1 >= text.size() || text[at + 1] != '"'))
                    break;
                if (text[at] == '"')
                    ++at;
                cell += text[at];
            }
            ++at;
        } else {
            while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                if (text[at] == '"') {
                    ADD_FAILURE() << "a quote inside an unquoted cell at byte " << at;
                    return records;
                }
                cell += text[at++];
            }
        }
        record.push_back(std::move(cell));
        // A moved-from string has no defined content, so it is emptied before the next cell.
        cell.clear();
        if (at < text.size() && text[at] == ',') {
            ++at;
            // A comma as the very last byte still opens an empty cell, which the loop would no
            // longer reach: "a," gives two cells.
            if (at == text.size())
                record.emplace_back();
            continue;
        }
        // The end of the text also ends a record. A bare LF, a bare CR or text right after a
        // closing quote fails here.
        if (at < text.size() && text.compare(at, 2, "\r\n") != 0) {
            ADD_FAILURE() << "a record that ends without CR LF at byte " << at;
            return records;
        }
        at += 2;
        records.push_back(std::move(record));
        record.clear();
    }
    // Cells are left over only when the text ended in a comma; other records were stored in the
    // loop.
    if (!record.empty())
        records.push_back(std::move(record));
    return records;
}

Records readJson(const std::string& text)
{
    EXPECT_TRUE(validUtf8(text)) << "the JSON output is no UTF-8";
    JsonReader reader(text);
    // The reading happens here, so failed() and error() have a meaning only after this call.
    Records records = reader.document();
    EXPECT_FALSE(reader.failed()) << "the JSON output is broken: " << reader.error();
    return records;
}
