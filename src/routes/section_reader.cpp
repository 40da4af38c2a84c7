/*
 * Picks the wanted sections and keys out of an INI file as the lexer reports them, and splits and
 * parses their values. A section call decides whether the key calls after it are kept, until the
 * next section; take hands over the result.
 */
#include "routes/section_reader.h"

#include "grammars/value_scanners.h"

#include <algorithm>
#include <cmath>

namespace {

bool listed(std::span<const std::string_view> names, const std::string& lower)
{
    return std::find(names.begin(), names.end(), lower) != names.end();
}

std::string_view trimmedField(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

const std::string* IniSection::value(std::string_view key) const
{
    for (const auto& [name, value] : keys)
        if (name == key)
            return &value;
    return nullptr;
}

std::vector<IniSection> CSectionReader::take()
{
    // With read_ emptied there is no section to add to, so keys are ignored until a wanted section
    // starts.
    inWanted_ = false;
    return std::exchange(read_, {});
}

void CSectionReader::section(std::string_view name)
{
    assignLower(scratch_, name);
    inWanted_ = listed(sections_, scratch_);
    // A section name that comes again gets an entry of its own; nothing is merged.
    if (inWanted_)
        read_.push_back({scratch_, {}});
}

void CSectionReader::key(std::string_view name, std::string_view value)
{
    if (!inWanted_)
        return;
    assignLower(scratch_, name);
    if (listed(keys_, scratch_))
        read_.back().keys.emplace_back(scratch_, value);
}

std::vector<std::string_view> fieldsOf(std::string_view value)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = value.find(',');
        fields.push_back(trimmedField(value.substr(0, comma)));
        // The last field has no comma after it: "a, b," gives "a", "b" and an empty field, and an
        // empty value gives one empty field.
        if (comma == std::string_view::npos)
            return fields;
        value.remove_prefix(comma + 1);
    }
}

bool numberField(std::string_view field, double& out)
{
    // The copy ends in a null character, which a view into a longer line need not have.
    const std::string text(field);
    if (text.find_first_of("0123456789") == std::string::npos)
        return false;
    float value = 0;
    const char* end = parseFloat(text.c_str(), value);
    // Anything left after the number refuses the field, and out keeps its old value.
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
