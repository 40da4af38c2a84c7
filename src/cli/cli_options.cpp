#include "cli/cli_options.h"

#include <charconv>
#include <string_view>

const char* const kCliUsage =
    "usage: zedrin-cli [OPTIONS] COMMAND [ARGS]\n"
    "  --install DIR          the game's install folder (holds EXE and DATA); default: the\n"
    "                         browser's stored setting\n"
    "  --reload               read the INI files even when a cache exists, then rewrite the cache\n"
    "  --no-cache             neither read nor write the cache file\n"
    "  --cache FILE           use FILE as the cache file (default: one per install)\n"
    "  --hide-blank           leave out rows whose display name has no text\n"
    "  --extra-columns        list: add the computed balance columns (guns, missiles: Hull DPS,\n"
    "                         Shield DPS, Energy/s, Hull Dmg/Energy, Range; ships: Price/Hold,\n"
    "                         Hit Pts/Price)\n"
    "  --sort N[:desc]        order by column N (default 0 ascending); ties keep load order\n"
    "  --format tsv|csv|json  output format (default tsv)\n"
    "  --quiet                no status texts\n"
    "  --help                 print this text and exit\n"
    "  --version              print the version and exit\n"
    "commands:\n"
    "  load                   load, then print each collection's record count\n"
    "  list NAME              a master list: bases factions commodities guns missiles mines shields\n"
    "                         thrusters ships\n"
    "  list NAME KEY          a linked list for the record whose nickname is KEY: base-goods BASE,\n"
    "                         related-bases ITEM, faction-reps FACTION, rep-hacks FACTION,\n"
    "                         gun-modifiers GUN, ship-details SHIP\n"
    "  infocard LIST KEY      the infocard pane's HTML when KEY is selected in LIST\n"
    "  string ID              print the text of resource id ID (exit 3 when it has none)\n"
    "  search TEXT            the records whose display name, nickname or infocard text holds\n"
    "                         TEXT, ignoring case: kind, name, nickname, match, excerpt (exit 3\n"
    "                         when none does)\n"
    "  diff OTHER NAME        what this install changes against the install OTHER in NAME, a\n"
    "                         master list or markets (exit 3 for another name)\n"
    "  check                  read the INI files and list every nickname defined twice (exit 1\n"
    "                         when there is any)\n";

namespace {

bool parseSort(std::string_view value, CliOptions& options)
{
    std::string_view number = value;
    if (const auto colon = value.find(':'); colon != std::string_view::npos) {
        const std::string_view dir = value.substr(colon + 1);
        if (dir == "desc")
            options.sortDescending = true;
        else if (dir != "asc")
            return false;
        number = value.substr(0, colon);
    }
    int column = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), column);
    if (ec != std::errc() || ptr != number.data() + number.size() || column < 0)
        return false;
    options.sortColumn = column;
    return true;
}

} // namespace

std::optional<CliOptions> parseCliOptions(int argc, char** argv, std::string& error)
{
    CliOptions options;
    int i = 1;
    auto value = [&](std::string_view option) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.size() < 2 || arg.substr(0, 2) != "--")
            break;
        if (arg == "--help" || arg == "--version") {
            options.help = arg == "--help";
            options.version = arg == "--version";
            return options;
        }
        if (arg == "--install") {
            const char* v = value(arg);
            if (!v)
                return std::nullopt;
            options.install = v;
        } else if (arg == "--cache") {
            const char* v = value(arg);
            if (!v)
                return std::nullopt;
            options.cacheFile = v;
        } else if (arg == "--reload") {
            options.reload = true;
        } else if (arg == "--no-cache") {
            options.noCache = true;
        } else if (arg == "--hide-blank") {
            options.hideBlank = true;
        } else if (arg == "--extra-columns") {
            options.extraColumns = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--sort") {
            const char* v = value(arg);
            if (!v)
                return std::nullopt;
            if (!parseSort(v, options)) {
                error = "--sort takes N or N:desc";
                return std::nullopt;
            }
        } else if (arg == "--format") {
            const char* v = value(arg);
            if (!v)
                return std::nullopt;
            const std::string_view f = v;
            if (f == "tsv")
                options.format = CliOptions::Format::Tsv;
            else if (f == "csv")
                options.format = CliOptions::Format::Csv;
            else if (f == "json")
                options.format = CliOptions::Format::Json;
            else {
                error = "--format takes tsv, csv or json";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    if (i >= argc) {
        error = "no command";
        return std::nullopt;
    }
    options.command = argv[i++];
    for (; i < argc; ++i)
        options.args.emplace_back(argv[i]);
    return options;
}
