#pragma once
#include "grammars/key_lexer.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One section of an INI file with the keys a reader asked for, in file order.
struct IniSection {
    std::string name;                                      // lowercased
    std::vector<std::pair<std::string, std::string>> keys; // lowercased name, value as written

    // The value of the first key of that lowercased name; nothing when there is none.
    const std::string* value(std::string_view key) const;
};

// Collects the sections of the wanted names (lowercased) and in them the keys of the wanted
// names, ignoring case; the rest of a file costs no copy.
class CSectionReader : public CKeyLexer {
public:
    CSectionReader(std::span<const std::string_view> sections, std::span<const std::string_view> keys)
        : sections_(sections), keys_(keys) {}

    // The sections read so far, the reader emptied.
    std::vector<IniSection> take();

protected:
    void section(std::string_view name) override;
    void key(std::string_view name, std::string_view value) override;

private:
    std::span<const std::string_view> sections_;
    std::span<const std::string_view> keys_;
    std::vector<IniSection> read_;
    bool inWanted_ = false;
    std::string scratch_;
};

// The comma-separated fields of a value, each without surrounding blanks.
std::vector<std::string_view> fieldsOf(std::string_view value);
// A decimal number (exponent allowed) filling the whole field; false for anything else.
bool numberField(std::string_view field, double& out);
