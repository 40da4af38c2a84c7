/*
 * Adapts one CTools to the two interfaces through which names and infocards are asked for, passing
 * each request on and keeping no result between calls. The factories hand out the adapters by
 * interface, owned by the caller.
 */
#include "views/tools_sources.h"

#include "loading/tools.h"

namespace {

// Names and infocards from the install's resource libraries, loaded on first use.
class ToolsNames : public INameSource {
public:
    explicit ToolsNames(CTools& tools) : tools_(tools) {}
    bool loadString(uint32_t id, std::string& out) override { return tools_.loadString(id, out); }

private:
    // Borrowed, not owned: the CTools must outlive the source that makeNameSource returns.
    CTools& tools_;
};

class ToolsInfocards : public IInfocardSource {
public:
    explicit ToolsInfocards(CTools& tools) : tools_(tools) {}
    std::optional<std::string> loadInfocard(const std::vector<uint32_t>& ids, InfocardStyle style) override
    {
        return tools_.loadInfocard(0, ids, style);
    }

private:
    CTools& tools_;
};

} // namespace

std::unique_ptr<INameSource> makeNameSource(CTools& tools)
{
    return std::make_unique<ToolsNames>(tools);
}

std::unique_ptr<IInfocardSource> makeInfocardSource(CTools& tools)
{
    return std::make_unique<ToolsInfocards>(tools);
}
