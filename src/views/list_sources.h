#pragma once
#include "loading/infocard_markup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the lists take their display names: the text of a string resource id. True when a
// non-empty text was found and stored in out.
class INameSource {
public:
    virtual ~INameSource() = default;
    virtual bool loadString(uint32_t id, std::string& out) = 0;
};

// Where the infocard pane takes its HTML: the infocards of an ordered list of resource ids made
// into one fragment in the style asked for, or nothing when none of them has a text.
class IInfocardSource {
public:
    virtual ~IInfocardSource() = default;
    virtual std::optional<std::string> loadInfocard(const std::vector<uint32_t>& ids,
                                                    InfocardStyle style = InfocardStyle::Specified) = 0;
};
