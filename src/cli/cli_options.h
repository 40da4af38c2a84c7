#pragma once
#include "views/table_output.h"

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
    bool quiet = false;
    bool help = false;    // print the usage and stop
    bool version = false; // print the version and stop
    int sortColumn = 0;
    bool sortDescending = false;
    Format format = Format::Tsv;

    std::string command;
    std::vector<std::string> args;
};

// Parses argv; on a usage error returns nothing and sets error. --help and --version need no command.
std::optional<CliOptions> parseCliOptions(int argc, char** argv, std::string& error);

extern const char* const kCliUsage;
