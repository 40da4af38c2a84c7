/*
 * Turns nicknames into a table of ids and, the other way, marks ids in a text with the nicknames
 * they belong to. CNicknameIds is built once from an install index and then only looked up.
 * unhashStream copies its input block by block and feeds each word to a CNumberWord, which decides
 * whether the word is an id. The word's state outlives a block, so a number cut by a block's edge
 * is still recognised.
 */
#include "views/nickname_ids.h"

#include "grammars/value_scanners.h"
#include "routes/nickname_hash.h"

#include <array>
#include <cstdio>
#include <optional>
#include <unordered_set>

namespace {

constexpr std::size_t kBlock = 1 << 16;
constexpr std::size_t kMinDigits = 8;

bool isWordByte(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Follows one word of the text a byte at a time, working out whether it is a number and which.
class CNumberWord {
public:
    void start(char c)
    {
        digits_ = 0;
        value_ = 0;
        // A word that starts with a letter or '_' becomes Other, and stays so to its end because
        // add finds no digit for Other unless it is decimal, and nothing sets the kind back.
        kind_ = c >= '0' && c <= '9' ? Kind::Decimal : Kind::Other;
        add(c);
    }

    void next(char c)
    {
        // The prefix counts only after a single 0, so "00x1" is no number. The count starts again
        // at 0, so that "0x0012ABCD" has 8 digits and not 9.
        if (kind_ == Kind::Decimal && (c == 'x' || c == 'X') && digits_ == 1 && value_ == 0) {
            kind_ = Kind::Hex;
            digits_ = 0;
            return;
        }
        add(c);
    }

    // The id the word writes: a number of enough digits that fits 32 bits.
    std::optional<uint32_t> id() const
    {
        if (kind_ == Kind::Other || digits_ < kMinDigits || value_ > UINT32_MAX)
            return std::nullopt;
        return static_cast<uint32_t>(value_);
    }

private:
    enum class Kind { Decimal,
                      Hex,
                      Other };

    void add(char c)
    {
        const int digit = kind_ == Kind::Hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0) {
            kind_ = Kind::Other;
            return;
        }
        // Leading zeros count as digits too. The largest value still multiplied is UINT32_MAX, and
        // 16 times that plus 15 fits easily in 64 bits.
        ++digits_;
        // Past 32 bits the value only has to stay too big.
        if (value_ <= UINT32_MAX)
            value_ = value_ * (kind_ == Kind::Hex ? 16 : 10) + static_cast<uint64_t>(digit);
    }

    Kind kind_ = Kind::Other;
    std::size_t digits_ = 0;
    uint64_t value_ = 0;
};

} // namespace

ListTable hashTable(std::span<const std::string> nicknames)
{
    ListTable table;
    table.columns = {"Nickname", "Id", "Hex"};
    table.numeric = {false, true, false};
    for (const std::string& nickname : nicknames) {
        const uint32_t id = nicknameId(nickname);
        // The text needs 11 characters: "0x", eight digits and the closing null.
        std::array<char, 16> hex{};
        std::snprintf(hex.data(), hex.size(), "0x%08X", static_cast<unsigned>(id));
        table.rows.push_back({nickname, std::to_string(id), hex.data()});
    }
    return table;
}

CNicknameIds::CNicknameIds(const InstallIndex& index)
{
    // A nickname defined in several places is one nickname; only different ones are joined.
    std::unordered_set<std::string> seen;
    std::string lower;
    for (const NicknameDefinition& definition : index.nicknames) {
        assignLower(lower, definition.nickname);
        // Spellings that differ only in case are one nickname, and the first one met is kept for
        // display.
        if (!seen.insert(lower).second)
            continue;
        // The id is new when the string just made is empty; otherwise two different nicknames
        // share the id and the later one is appended.
        std::string& name = names_[nicknameId(lower)];
        name += name.empty() ? definition.nickname : ", " + definition.nickname;
    }
}

const std::string* CNicknameIds::find(uint32_t id) const
{
    const auto found = names_.find(id);
    return found == names_.end() ? nullptr : &found->second;
}

bool unhashStream(std::istream& in, std::ostream& out, const CNicknameIds& ids)
{
    std::string block(kBlock, '\0');
    std::string written;
    written.reserve(kBlock * 2);
    CNumberWord word;
    bool inWord = false;
    auto endWord = [&] {
        inWord = false;
        if (const auto id = word.id())
            if (const std::string* nickname = ids.find(*id))
                written.append(" [").append(*nickname).append("]");
    };
    // The last read usually comes up short and sets the stream's fail state, but its bytes are
    // still handled before this test ends the loop.
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto count = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < count; ++i) {
            const char c = block[i];
            if (isWordByte(c)) {
                if (inWord) {
                    word.next(c);
                } else {
                    word.start(c);
                    inWord = true;
                }
            } else if (inWord) {
                // The word is closed before the byte that ended it is written, so the bracket
                // lands right after the number.
                endWord();
            }
            written += c;
        }
        if (!out.write(written.data(), static_cast<std::streamsize>(written.size())))
            return false;
        written.clear();
    }
    // A text may end in the middle of a word, with no byte after it to close it.
    if (inWord)
        endWord();
    out.write(written.data(), static_cast<std::streamsize>(written.size()));
    // Only bad tells of a real read error here, as reaching the end sets the fail state too. The
    // flush brings out write errors that buffering had held back.
    return !in.bad() && static_cast<bool>(out.flush());
}
