/*
 * Turns a resource id from the command line into its text and prints it.
 */
#include "cli/commands.h"

#include "views/list_sources.h"

#include <charconv>

// Accepts a whole decimal number that fits 32 bits: 12x leaves a rest, and 4294967296 is out of
// range, so both give nothing.
std::optional<uint32_t> parseResourceId(const std::string& text)
{
    uint32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

int runString(INameSource& names, const CliOptions& options, std::ostream& out)
{
    std::string text;
    if (!names.loadString(*parseResourceId(options.args.at(0)), text))
        return ExitNoRecord;
    out << text << '\n';
    return ExitOk;
}
