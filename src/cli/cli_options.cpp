/*
 * Turns the command line into a CliOptions, or into an error text at a usage error.
 * parseCliOptions walks argv once and offers each entry to takeGeneralOption, then to
 * takeTravelOption; what neither takes becomes the command or one of its arguments. Both takers
 * share the index i, which they move past a value, and the error string, where any text means
 * failure. Travel options are also recorded by name, so that travelOptionsFit can refuse those the
 * command has no use for.
 */
#include "cli/cli_options.h"

#include "views/trade_routes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>

// The limits and defaults are written out by hand here, while the parser takes its limits from
// kMostSpeed and kMostDelay; a change there has to be repeated in this text.
const char* const kCliUsage =
    "usage: zedrin-cli [OPTIONS] COMMAND [ARGS]   (options may also follow the command)\n"
    "  --install DIR          the game's install folder (holds EXE and DATA); default: the\n"
    "                         browser's stored setting\n"
    "  --reload               read the INI files even when a cache exists, then rewrite the cache\n"
    "  --no-cache             neither read nor write the cache file\n"
    "  --cache FILE           use FILE as the cache file (default: one per install)\n"
    "  --hide-blank           leave out rows whose display name has no text\n"
    "  --extra-columns        list: add the computed balance columns (guns, missiles: Hull DPS,\n"
    "                         Shield DPS, Energy/s, Hull Dmg/Energy, Range; ships: Price/Hold,\n"
    "                         Hit Pts/Price)\n"
    "  --game-formatting      infocard: the game's own formatting (bold, italic, colours,\n"
    "                         justification) instead of the specified conversion\n"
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
    "  source LIST KEY        the sections of the INI files that define KEY's record in a master\n"
    "                         list, each after its file and line (exit 3 when none does)\n"
    "  string ID              print the text of resource id ID (exit 3 when it has none)\n"
    "  search TEXT            the records whose display name, nickname or infocard text holds\n"
    "                         TEXT, ignoring case: kind, name, nickname, match, excerpt (exit 3\n"
    "                         when none does)\n"
    "  diff OTHER NAME        what this install changes against the install OTHER in NAME, a\n"
    "                         master list or markets (exit 3 for another name)\n"
    "  check                  read the INI files and list every problem of the references between\n"
    "                         them: severity, file, line, section, key, nickname, problem (exit 1\n"
    "                         when any is an error)\n"
    "  jumps                  every jump connection: system, object, target system and object,\n"
    "                         gate or hole, locked\n"
    "  travel FROM TO         the legs and time between two bases (exit 3: no route)\n"
    "  routes                 the trade routes, the best paying per minute first\n"
    "  ids ID                 what resource id ID is and which keys name it (exit 3: neither)\n"
    "  ids --free             each resource library's first, last used and next free id\n"
    "  hash NICK...           the game's id of each nickname, decimal and hexadecimal\n"
    "  unhash [FILE]          FILE (else standard input) with \" [nickname]\" after each id of a\n"
    "                         nickname of the install\n"
    "travel and routes:\n"
    "  --hold N | --ship NICK the hold's size (default 100) or that of a ship\n"
    "  --cruise M/S --lane M/S  speeds above 0, at most 1000000 (default 300 and 1900)\n"
    "  --lane-entry S --jump S --dock S  delays of 0 to 86400 (default 10, 15 and 20)\n"
    "  --gates-only           no jump holes\n"
    "  --include-locked       locked gates lead where they go\n"
    "routes only:\n"
    "  --commodity NICK --from BASE --to BASE --top N\n";

namespace {

// Splits value at its first colon: "3:desc" gives column 3 descending, while "3:up" is refused.
// Only a negative column is rejected here, because the upper bound depends on the list shown; the
// commands compare it with their own column count.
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
    // from_chars stops at the first character that is no digit, so "3x" yields 3 with ptr left on
    // the x; requiring ptr at the end refuses it. An empty number, as in ":desc", and one too
    // large for int come back through ec.
    if (ec != std::errc() || ptr != number.data() + number.size() || column < 0)
        return false;
    options.sortColumn = column;
    options.sortGiven = true;
    return true;
}

// A number that fills the whole text, at least min (above min when above is set) and at most max.
bool parseNumber(std::string_view text, double min, bool above, double max, double& out)
{
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test is written as a negated conjunction because from_chars also reads "nan",
    // which fails every comparison and so is refused; "inf" fails against max. With min 0, "0"
    // passes unless above is set.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !(value >= min && value <= max) ||
        (above && value == min))
        return false;
    // Written only on success, so a refused text leaves the caller's default in place.
    out = value;
    return true;
}

// Reads a whole number from 0 to most. "1.5" is refused because parsing stops at the point, and a
// number beyond int64_t because ec reports it. On failure out keeps its former state, so an
// optional that was empty stays empty.
bool parseCount(std::string_view text, int64_t most, std::optional<int64_t>& out)
{
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < 0 || value > most)
        return false;
    out = value;
    return true;
}

// An option of travel and routes that takes a value; error set for a bad value.
void parseTravelOption(std::string_view arg, const char* value, CliOptions& options, std::string& error)
{
    TravelSettings& travel = options.travel;
    // The positive flag marks a speed: it excludes 0, selects kMostSpeed instead of kMostDelay and
    // picks the wording of the error. So 0 is refused for --cruise but accepted for --dock.
    const struct {
        const char* name;
        double* field;
        bool positive;
    } numbers[] = {{"--cruise", &travel.cruise, true}, {"--lane", &travel.lane, true}, {"--lane-entry", &travel.laneEntry, false}, {"--jump", &travel.jump, false}, {"--dock", &travel.dock, false}};
    for (const auto& number : numbers) {
        if (arg != number.name)
            continue;
        const double most = number.positive ? kMostSpeed : kMostDelay;
        // The cast to long makes the message show a limit such as 86400 without decimals.
        if (!parseNumber(value, 0, number.positive, most, *number.field))
            error = std::string(arg) + (number.positive ? " takes a speed above 0 and at most " : " takes a delay from 0 to ") +
                    std::to_string(static_cast<long>(most)) + (number.positive ? " m/s" : " seconds");
        return;
    }
    const struct {
        const char* name;
        std::optional<std::string>* field;
    } texts[] = {{"--ship", &options.ship}, {"--commodity", &options.commodity}, {"--from", &options.from}, {"--to", &options.to}};
    // These texts are stored as typed. Whether they name a record is known only once the store is
    // loaded, so that is left to the command.
    for (const auto& text : texts) {
        if (arg == text.name) {
            *text.field = value;
            return;
        }
    }
    // parseCount runs only when the name matches. An option added to withValue in takeTravelOption
    // also needs a branch or table row in this function, otherwise its value would be consumed and
    // silently dropped.
    if (arg == "--hold" && !parseCount(value, kMostUnits, options.hold))
        error = "--hold takes a whole number from 0 to " + std::to_string(kMostUnits);
    else if (arg == "--top" && !parseCount(value, INT64_MAX, options.top))
        error = "--top takes a whole number of 0 or more";
}

// Takes the option of travel and routes at argv[i] and its value (moving i past it); false when
// it is none of them. error says what is wrong with a value.
bool takeTravelOption(int argc, char** argv, int& i, CliOptions& options, std::string& error)
{
    const std::string_view arg = argv[i];
    if (arg == "--gates-only" || arg == "--include-locked") {
        (arg == "--gates-only" ? options.travel.gatesOnly : options.travel.includeLocked) = true;
        options.travelOptions.emplace_back(arg);
        return true;
    }
    constexpr std::string_view withValue[] = {"--cruise", "--lane", "--lane-entry", "--jump", "--dock", "--ship",
                                              "--commodity", "--from", "--to", "--hold", "--top"};
    if (std::find(std::begin(withValue), std::end(withValue), arg) == std::end(withValue))
        return false;
    // Recorded before the value is looked at, since travelOptionsFit needs only the name. A
    // repeated option is recorded twice, which does not change its answer.
    options.travelOptions.emplace_back(arg);
    // An option in the place of the value is a value left out, never a nickname (--from --to).
    if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
        error = std::string(arg) + " needs a value";
    else
        parseTravelOption(arg, argv[++i], options, error);
    // True even when error is set: the result says the entry was recognised, and the caller looks
    // at error separately.
    return true;
}

// Takes the option of every command at argv[i] and its value (moving i past it); false when it
// is none of them. error says what is wrong with it.
bool takeGeneralOption(int argc, char** argv, int& i, CliOptions& options, std::string& error)
{
    const std::string_view arg = argv[i];
    // Moves i onto the value, so it must be called at most once per option. Unlike in
    // takeTravelOption, the next entry is the value even when it begins with two dashes.
    auto value = [&]() -> const char* {
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    const struct {
        const char* name;
        bool* field;
    } flags[] = {{"--reload", &options.reload},
                 {"--no-cache", &options.noCache},
                 {"--hide-blank", &options.hideBlank},
                 {"--extra-columns", &options.extraColumns},
                 {"--game-formatting", &options.gameFormatting},
                 {"--quiet", &options.quiet}};
    for (const auto& flag : flags) {
        if (arg == flag.name) {
            *flag.field = true;
            return true;
        }
    }
    if (arg == "--install" || arg == "--cache") {
        if (const char* v = value())
            (arg == "--install" ? options.install : options.cacheFile) = v;
    } else if (arg == "--sort") {
        const char* v = value();
        // A null v means value() has already set its "needs a value" message; testing v first
        // keeps that message from being replaced.
        if (v && !parseSort(v, options))
            error = "--sort takes N or N:desc";
    } else if (arg == "--format") {
        const char* v = value();
        // A missing value becomes an empty f that matches no format, and the last branch tests v,
        // so the earlier error stands.
        const std::string_view f = v ? v : "";
        if (f == "tsv")
            options.format = CliOptions::Format::Tsv;
        else if (f == "csv")
            options.format = CliOptions::Format::Csv;
        else if (f == "json")
            options.format = CliOptions::Format::Json;
        else if (v)
            error = "--format takes tsv, csv or json";
    } else {
        // i has not moved here, because value() runs only in a branch whose name matched;
        // takeTravelOption can therefore read the same entry.
        return false;
    }
    return true;
}

} // namespace

// The caller must pass error empty: it is not cleared here, and leftover text would make the first
// recognised option look like a failure.
std::optional<CliOptions> parseCliOptions(int argc, char** argv, std::string& error)
{
    CliOptions options;
    // Options go before the command or after it alike; before it, an unknown one is an error,
    // after it, an argument of the command (ids --free).
    bool commandSeen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Returns at once, skipping the checks after the loop and ignoring the entries that
        // follow. A usage error earlier on the line still wins.
        if (arg == "--help" || arg == "--version") {
            options.help = arg == "--help";
            options.version = arg == "--version";
            return options;
        }
        if (takeGeneralOption(argc, argv, i, options, error) || takeTravelOption(argc, argv, i, options, error)) {
            if (!error.empty())
                return std::nullopt;
        } else if (commandSeen) {
            // For "ids --free" the command is ids and "--free" lands here. Options known to the
            // takers never do, wherever they stand.
            options.args.emplace_back(arg);
        } else if (arg.starts_with("--")) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        } else {
            options.command = arg;
            commandSeen = true;
        }
    }
    if (!commandSeen) {
        error = "no command";
        return std::nullopt;
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (options.hold && options.ship) {
        error = "--hold and --ship exclude each other";
        return std::nullopt;
    }
    return options;
}

// Routes takes every travel option, travel those not in routesOnly, and other commands none:
// "travel --dock 5" fits, while "travel --top 3" gives "travel takes no --top". Only the first
// misfit is reported, and error is left alone when all fit.
bool travelOptionsFit(const CliOptions& options, std::string& error)
{
    constexpr std::string_view routesOnly[] = {"--ship", "--commodity", "--from", "--to", "--hold", "--top"};
    const std::string& command = options.command;
    for (const std::string& option : options.travelOptions) {
        const bool fits = command == "routes" ||
                          (command == "travel" && std::find(std::begin(routesOnly), std::end(routesOnly), option) == std::end(routesOnly));
        if (!fits) {
            error = command;
            error.append(" takes no ").append(option);
            return false;
        }
    }
    return true;
}
