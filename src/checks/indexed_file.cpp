#include "checks/indexed_file.h"

#include "grammars/value_scanners.h"

#include <algorithm>

const IndexedKey* IndexedSection::key(std::string_view name) const
{
    for (const IndexedKey& key : keys)
        if (key.name == name)
            return &key;
    return nullptr;
}

std::string_view IndexedSection::nickname() const
{
    const IndexedKey* found = key("nickname");
    return found ? found->value : std::string_view();
}

namespace {

// Whether name, in any case, is the lowercased wanted.
bool sameName(std::string_view name, std::string_view wanted)
{
    if (name.size() != wanted.size())
        return false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != wanted[at])
            return false;
    }
    return true;
}

} // namespace

std::vector<IndexedSection> CIndexReader::read(std::string& source, std::vector<IndexedKey>& keys, std::string& values,
                                               const std::vector<Token>* tokens)
{
    sections_.clear();
    firstKeys_.clear();
    keys.clear();
    // About one wanted key in a few lines; the room never touched costs nothing.
    keys.reserve(source.size() / 64 + 16);
    found_ = &keys;
    // The values are a part of the text: room for all of it keeps them where they are put
    // (and pages never written cost nothing).
    values.clear();
    values.reserve(source.size());
    values_ = &values;
    line_ = 1;
    counted_ = source.data();
    reset();
    attach(source, tokens);
    while (lex() > 0) {
    }
    // The keys stay where they are from here on.
    for (std::size_t at = 0; at < sections_.size(); ++at) {
        const std::size_t end = at + 1 < sections_.size() ? firstKeys_[at + 1] : keys.size();
        sections_[at].keys = std::span<const IndexedKey>(keys).subspan(firstKeys_[at], end - firstKeys_[at]);
    }
    found_ = nullptr;
    values_ = nullptr;
    return std::move(sections_);
}

uint32_t CIndexReader::currentLine()
{
    // Tokens come in text order, so each byte is counted once.
    line_ += static_cast<uint32_t>(std::count(counted_, static_cast<const char*>(text), '\n'));
    counted_ = text;
    return line_;
}

void CIndexReader::section(std::string_view name)
{
    IndexedSection& added = sections_.emplace_back();
    assignLower(added.name, name);
    added.line = currentLine();
    firstKeys_.push_back(found_->size());
}

void CIndexReader::key(std::string_view name, std::string_view value)
{
    if (sections_.empty())
        return;
    for (const std::string& wanted : keys_) {
        if (!sameName(name, wanted))
            continue;
        const std::size_t at = values_->size();
        values_->append(value);
        found_->push_back({wanted, std::string_view(*values_).substr(at), currentLine()});
        return;
    }
}

LongLine firstLongLine(std::string_view text, std::size_t limit)
{
    // Each window of limit + 1 bytes from a line's start must hold a line end; the last one in it
    // starts the next window.
    std::size_t at = 0;
    while (text.size() - at > limit) {
        const std::size_t end = text.substr(at, limit + 1).rfind('\n');
        if (end == std::string_view::npos) {
            const std::size_t lineEnd = text.find('\n', at);
            const std::size_t length = (lineEnd == std::string_view::npos ? text.size() : lineEnd) - at;
            return {static_cast<uint32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1), length};
        }
        at += end + 1;
    }
    return {};
}
