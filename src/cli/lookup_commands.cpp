// ids, hash and unhash: the lookups modders otherwise do by hand.
#include "cli/commands.h"

#include "loading/install_index.h"
#include "loading/tools.h"
#include "platform/utf8_path.h"
#include "shell/message_sink.h"
#include "views/nickname_ids.h"
#include "views/resource_ids.h"
#include "views/table_output.h"
#include "views/view_lists.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Takes the place of the id in the ids command. checkLookupCommand and runIds both compare with
// it, so the two agree on the spelling.
constexpr std::string_view kFree = "--free";

// Relies on checkLookupCommand having passed the options: the first argument exists and is either
// --free or a number, which is why the parse result is dereferenced untested.
int runIds(CTools& tools, INameSource& names, const std::string& installDir, IMessageSink* sink,
           const CliOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.args[0] == kFree) {
        writeTable(out, "ids", freeIdsTable(tools), options.format);
        return ExitOk;
    }
    const uint32_t id = *parseResourceId(options.args[0]);
    // The setting is static, shared by the list controls, so it is made before the lists are
    // filled.
    CFLListCtrl::setShowBlank(true);
    CViewLists lists(tools.store(), names);
    lists.Init();
    lists.Load();
    const ListTable table = idTable(tools, lists, readInstallIndex(installDir, sink), id);
    writeTable(out, "ids", table, options.format);
    // The table is written even when it has no rows. The message and the exit code tell a script
    // that the id was not found.
    if (!table.rows.empty())
        return ExitOk;
    err << "zedrin-cli: no resource library holds " << id << " and no record names it\n";
    return ExitNoRecord;
}

// Copies text from the named file, or from standard input without one, through unhashStream with
// the nicknames of the install.
int runUnhash(const std::string& installDir, IMessageSink* sink, const CliOptions& options, std::ostream& out,
              std::ostream& err)
{
    std::ifstream file;
    if (!options.args.empty()) {
        // The file is opened before the install is read, so a wrong path ends the command without
        // that work.
        file.open(platform::pathFromUtf8(options.args[0]), std::ios::binary);
        if (!file) {
            err << "zedrin-cli: cannot read " << options.args[0] << ": " << std::strerror(errno) << '\n';
            return ExitLoadFailed;
        }
    } else {
#ifdef _WIN32
        // In text mode the Windows runtime would turn CR LF into LF and stop at a Ctrl-Z byte, so
        // the input would not come through byte for byte.
        _setmode(_fileno(stdin), _O_BINARY);
#endif
    }
    const InstallIndex index = readInstallIndex(installDir, sink);
    // Without the install the text still goes through, unchanged.
    if (!index.mainIniRead && sink)
        sink->showMessage("This does not seem to be the correct Freelancer install directory\n" + installDir, MessageIcon::Exclamation);
    std::istream& in = options.args.empty() ? std::cin : file;
    if (!unhashStream(in, out, CNicknameIds(index))) {
        // Only a failed read is reported here. A failed write shows in the state of the output
        // stream, which run tests after its flush.
        if (in.bad())
            err << "zedrin-cli: the text could not be read to its end\n";
        return ExitLoadFailed;
    }
    // Text that went through without the install's nicknames still ends with a failure code, so a
    // script can tell.
    return index.mainIniRead ? ExitOk : ExitLoadFailed;
}

} // namespace

bool isLookupCommand(std::string_view command)
{
    return command == "ids" || command == "hash" || command == "unhash";
}

// Asked for any command, not just the lookups: run skips the load when this is false. ids needs
// the store because it names the records that use an id.
bool needsStore(std::string_view command)
{
    return command != "hash" && command != "unhash";
}

// Returns the complaint for a wrong argument count or form, or an empty string when the options
// will do. For ids, 12x is refused because parseResourceId wants the whole text to be digits.
std::string checkLookupCommand(const CliOptions& options)
{
    const auto& args = options.args;
    if (options.command == "ids" && (args.size() != 1 || (args[0] != kFree && !parseResourceId(args[0]))))
        return "ids takes one resource id (a decimal number) or --free";
    if (options.command == "hash" && args.empty())
        return "hash needs one or more nicknames";
    if (options.command == "unhash" && args.size() > 1)
        return "unhash takes at most one FILE";
    return {};
}

int runLookup(CTools& tools, INameSource& names, const std::string& installDir, IMessageSink* sink,
              const CliOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.command == "hash") {
        writeTable(out, "hash", hashTable(options.args), options.format);
        return ExitOk;
    }
    if (options.command == "unhash")
        return runUnhash(installDir, sink, options, out, err);
    return runIds(tools, names, installDir, sink, options, out, err);
}
