#pragma once
#include "cli/cli_options.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class CFLListCtrl;
class CGameData;
class CTools;
class IInfocardSource;
class IMessageSink;
class INameSource;
struct TravelData;

enum ExitCode { ExitOk = 0,
                ExitLoadFailed = 1,
                ExitUsage = 2,
                ExitNoRecord = 3 };

// Checks a command and its arguments before anything is loaded; false with error for a usage error.
bool checkCommand(const CliOptions& options, std::string& error);

// load: one line per collection, its name, a tab and its record count.
void printCounts(const CGameData& store, std::ostream& out);

// list NAME [KEY]: the list's titles and rows. ExitOk, or ExitUsage / ExitNoRecord with a message on err.
int runList(CGameData& store, INameSource& names, const CliOptions& options, std::ostream& out, std::ostream& err);

// string ID: the text of a resource id. ExitOk, or ExitNoRecord when it has none.
int runString(INameSource& names, const CliOptions& options, std::ostream& out);
// A resource id as the string command takes it: a decimal number that fits 32 bits.
std::optional<uint32_t> parseResourceId(const std::string& text);

// Whether name is a master list (bases, guns, ...).
bool isMasterList(std::string_view name);
// The master list called name, empty; null for another name.
std::unique_ptr<CFLListCtrl> makeMasterList(std::string_view name, CGameData& store, INameSource& names);

// diff OTHER NAME: the changes table of this install (store) against the other (otherStore).
// ExitOk, or ExitUsage with a message on err.
int runDiff(CGameData& store, INameSource& names, CGameData& otherStore, INameSource& otherNames,
            const CliOptions& options, std::ostream& out);

// check: every problem of the references between the install's files, one row each (severity,
// file, line, section, key, nickname, problem); ExitLoadFailed when any is an error, ExitUsage
// (with a message on err) for a sort column it lacks, else ExitOk. Status texts go to sink.
int runCheck(const std::string& installDir, IMessageSink* sink, const CliOptions& options, std::ostream& out,
             std::ostream& err);

// infocard LIST KEY: the infocard pane's HTML for KEY selected in LIST.
int runInfocard(CGameData& store, INameSource& names, IInfocardSource& infocards, const CliOptions& options,
                std::ostream& out, std::ostream& err);

// source LIST KEY: the sections of the INI files that define KEY's record, each with its file and
// line. ExitNoRecord when the list does not show KEY or no section defines it.
int runSource(CGameData& store, INameSource& names, const std::string& installDir, const CliOptions& options,
              std::ostream& out, std::ostream& err);

// search TEXT: the records whose name, nickname or infocard text holds TEXT. ExitOk, or
// ExitNoRecord (after the titles) when none does.
int runSearch(CGameData& store, INameSource& names, IInfocardSource& infocards, const CliOptions& options,
              std::ostream& out, std::ostream& err);

// jumps: every jump connection whose target exists.
int runJumps(const TravelData& data, const CliOptions& options, std::ostream& out);
// travel FROM TO: the legs between two bases. ExitNoRecord when either names no base, is no
// stop, or no path joins them.
int runTravel(CGameData& store, INameSource& names, const std::shared_ptr<const TravelData>& data,
              const CliOptions& options, std::ostream& out, std::ostream& err);
// routes: the trade routes table. ExitNoRecord for a --ship that names no ship.
int runRoutes(CGameData& store, INameSource& names, std::shared_ptr<const TravelData> data,
              const CliOptions& options, std::ostream& out, std::ostream& err);

// ids ID, ids --free, hash NICK..., unhash [FILE].
bool isLookupCommand(std::string_view command);
// False for the lookups that need no load of the store (hash, unhash).
bool needsStore(std::string_view command);
// What is wrong with a lookup's arguments; empty when nothing is.
std::string checkLookupCommand(const CliOptions& options);
// Runs a lookup. tools made the load (when the command needs one); sink takes the status texts
// of reading the install's files. ExitNoRecord for an id that nothing holds or names.
int runLookup(CTools& tools, INameSource& names, const std::string& installDir, IMessageSink* sink,
              const CliOptions& options, std::ostream& out, std::ostream& err);
