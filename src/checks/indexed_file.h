#pragma once
#include "grammars/key_lexer.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A key line of a section, with the line it is on. Its name is one of the reader's wanted names;
// its value lies in the file's store of values.
struct IndexedKey {
    std::string_view name;  // lowercased
    std::string_view value; // as written, without blanks around it or a comment after it
    uint32_t line = 0;
};

// A section of an INI file with its header's line and the keys a reader wanted, in file order.
struct IndexedSection {
    std::string name; // lowercased
    uint32_t line = 0;
    std::span<const IndexedKey> keys;

    // The first key of that lowercased name; null when there is none.
    const IndexedKey* key(std::string_view name) const;
    // The nickname key's value; empty when there is none.
    std::string_view nickname() const;
};

// Every section of a text, each with the keys of the wanted names (lowercased) and the line of
// each, counted as Show Source counts them (a CR LF pair is one line end). The keys point into
// the wanted names and into values, which must outlive them.
class CIndexReader : public CKeyLexer {
public:
    explicit CIndexReader(std::span<const std::string> keys) : keys_(keys) {}

    // Reads source to its end: its sections, their keys in keys (one vector for the whole file),
    // the keys' values copied into values.
    // tokens, when given, are the source's as CLexer::tokenize found them.
    std::vector<IndexedSection> read(std::string& source, std::vector<IndexedKey>& keys, std::string& values,
                                     const std::vector<Token>* tokens = nullptr);

protected:
    void section(std::string_view name) override;
    void key(std::string_view name, std::string_view value) override;

private:
    // The line of the token being acted on.
    uint32_t currentLine();

    std::span<const std::string> keys_;
    std::vector<IndexedSection> sections_;
    std::vector<IndexedKey>* found_ = nullptr;
    std::string* values_ = nullptr;
    std::vector<std::size_t> firstKeys_; // per section, its first key's place in found_
    const char* counted_ = nullptr;      // line ends are counted up to here
    uint32_t line_ = 1;
};

// The first line longer than limit bytes, and its length; line 0 when there is none.
struct LongLine {
    uint32_t line = 0;
    std::size_t length = 0;
};
LongLine firstLongLine(std::string_view text, std::size_t limit);
