#pragma once
#include "routes/travel_graph.h"
#include "views/table_output.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of zedrin-cli.
struct CliOptions {
    using Format = TableFormat;

    std::optional<std::string> install;
    std::optional<std::string> cacheFile;
    bool reload = false;
    bool noCache = false;
    bool hideBlank = false;
    bool extraColumns = false;
    bool gameFormatting = false; // infocard: the game's own formatting
    bool quiet = false;
    bool help = false;    // print the usage and stop
    bool version = false; // print the version and stop
    int sortColumn = 0;
    bool sortDescending = false;
    bool sortGiven = false;
    Format format = Format::Tsv;

    // travel and routes
    TravelSettings travel;
    std::vector<std::string> travelOptions; // the options of travel and routes given, in order
    std::optional<int64_t> hold;
    std::optional<std::string> ship;
    std::optional<std::string> commodity;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<int64_t> top;

    std::string command;
    std::vector<std::string> args;
};

// Parses argv; on a usage error returns nothing and sets error. --help and --version need no command.
std::optional<CliOptions> parseCliOptions(int argc, char** argv, std::string& error);
// Whether the command takes the options of travel and routes it was given; error says which it does not.
bool travelOptionsFit(const CliOptions& options, std::string& error);

extern const char* const kCliUsage;
