#include "cli/cli_sources.h"

namespace {

// This build reads no resource library, so no id has a text: the lists show "[nickname]" and the
// pane its not-found text, as the browser does for an install whose libraries are missing.
class NoNames : public INameSource {
public:
    bool loadString(uint32_t, std::string&) override { return false; }
};

class NoInfocards : public IInfocardSource {
public:
    std::optional<std::string> loadInfocard(const std::vector<uint32_t>&) override { return std::nullopt; }
};

} // namespace

std::unique_ptr<INameSource> makeNameSource(CTools&)
{
    return std::make_unique<NoNames>();
}

std::unique_ptr<IInfocardSource> makeInfocardSource(CTools&)
{
    return std::make_unique<NoInfocards>();
}
