#pragma once
#include <optional>
#include <string>
#include <vector>

// The command line of zedrin-cli.
struct CliOptions {
    enum class Format { Tsv, Csv, Json };

    std::optional<std::string> install;
    std::optional<std::string> cacheFile;
    bool reload = false;
    bool noCache = false;
    bool hideBlank = false;
    bool quiet = false;
    int sortColumn = 0;
    bool sortDescending = false;
    Format format = Format::Tsv;

    std::string command;
    std::vector<std::string> args;
};

// Parses argv; on a usage error returns nothing and sets error.
std::optional<CliOptions> parseCliOptions(int argc, char** argv, std::string& error);

extern const char* const kCliUsage;
