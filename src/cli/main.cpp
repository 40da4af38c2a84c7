// zedrin-cli: the browser's data, headless.
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "loading/cache_paths.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "platform/console.h"
#include "platform/process.h"
#include "routes/travel_reader.h"
#include "shell/install_setting.h"
#include "shell/message_sink.h"
#include "views/list_diff.h"
#include "views/tools_sources.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Messages and reports to stderr, status texts too unless asked to be quiet.
class StderrSink : public IMessageSink {
public:
    // The quiet flag silences status texts alone; messages are written regardless.
    explicit StderrSink(bool quiet) : quiet_(quiet) {}
    void showMessage(const std::string& text, MessageIcon) override
    {
        std::cerr << "Zedrin: " << text << '\n';
    }
    void postStatus(const std::string& text) override
    {
        if (!quiet_)
            std::cerr << "status: " << text << '\n';
    }

private:
    bool quiet_;
};

int usage(const std::string& error)
{
    std::cerr << "zedrin-cli: " << error << '\n'
              << kCliUsage;
    return ExitUsage;
}

// Runs one command from arguments to exit code: parse and check, find the install and its cache,
// load the store if the command needs it, then dispatch. Results go to standard output, and
// messages to standard error, so the output can be piped.
int run(int argc, char** argv)
{
    std::vector<std::string> arguments = platform::utf8Arguments(argc, argv);
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    // The pointers lead into the strings of arguments, so that vector must stay unchanged while
    // they are in use.
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    // Ends the array as argv ends, with a null pointer that the count passed to the parser leaves
    // out.
    pointers.push_back(nullptr);
    std::string error;
    const auto options = parseCliOptions(static_cast<int>(arguments.size()), pointers.data(), error);
    if (options && options->help) {
        std::cout << kCliUsage;
        return ExitOk;
    }
    if (options && options->version) {
        std::cout << "zedrin-cli " << ZEDRIN_VERSION << '\n';
        return ExitOk;
    }
    // Help and version are answered above, before checkCommand could complain about a missing
    // command. Either call on this line may fill error.
    if (!options || !checkCommand(*options, error))
        return usage(error);
    const std::string& command = options->command;
    // Tested before any load, so a mistyped list name does not cost reading two installs.
    if (command == "diff" && !isDiffList(options->args[1])) {
        std::cerr << "zedrin-cli: unknown list " << options->args[1] << '\n';
        return ExitNoRecord;
    }

    StderrSink sink(options->quiet);
    setReportSink(&sink);
    CGameData store;
    CTools tools(store);
    tools.setSink(&sink);
    const auto names = makeNameSource(tools);
    const auto infocards = makeInfocardSource(tools);

    // Each install has a cache of its own; the stored install's is the program's ZedrinData.bin.
    std::optional<std::string> stored;
    // Looks the stored folder up on first use and keeps it, so it is read at most once, and not at
    // all when the options make it needless. The reference stays valid until run returns.
    auto storedInstall = [&]() -> const std::string& {
        if (!stored)
            stored = storedInstallDir();
        return *stored;
    };
    const std::string install = options->install ? *options->install : storedInstall();
    if (!options->noCache)
        tools.cachePath = options->cacheFile ? *options->cacheFile : cacheFileFor(install, storedInstall());

    // The check reads the files itself, with their lines: it needs no load.
    bool loaded = command == "check" || !needsStore(command) || tools.Load(install.c_str(), options->reload);
    // A failed load does not stop the command: it works on what the store holds, and the failure
    // shows in the exit code at the end.
    int status = ExitOk;
    if (command == "load") {
        printCounts(store, std::cout);
    } else if (command == "list") {
        status = runList(store, *names, *options, std::cout, std::cerr);
    } else if (command == "search") {
        status = runSearch(store, *names, *infocards, *options, std::cout, std::cerr);
    } else if (command == "string") {
        status = runString(*names, *options, std::cout);
    } else if (command == "infocard") {
        status = runInfocard(store, *names, *infocards, *options, std::cout, std::cerr);
    } else if (command == "check") {
        status = runCheck(install, &sink, *options, std::cout, std::cerr);
    } else if (command == "source") {
        status = runSource(store, *names, install, *options, std::cout, std::cerr);
    } else if (isLookupCommand(command)) {
        status = runLookup(tools, *names, install, &sink, *options, std::cout, std::cerr);
    } else if (command == "jumps" || command == "travel" || command == "routes") {
        // Shared because the travel and routes commands hand the data on to a plan that holds it
        // too.
        auto data = std::make_shared<const TravelData>(readTravelData(install, &sink));
        if (command == "jumps")
            status = runJumps(*data, *options, std::cout);
        else if (command == "travel")
            status = runTravel(store, *names, data, *options, std::cout, std::cerr);
        else
            status = runRoutes(store, *names, data, *options, std::cout, std::cerr);
    } else {
        // What remains is diff: the first argument is the other install, the second the list to
        // compare.
        const std::string& other = options->args[0];
        CGameData otherStore;
        CTools otherTools(otherStore);
        otherTools.setSink(&sink);
        // The cacheFile option names the cache of the first install, so it is not used here; the
        // other install gets the path worked out for it.
        if (!options->noCache)
            otherTools.cachePath = cacheFileFor(other, storedInstall());
        // Load stands on the left of && so that the second install is read even when the first
        // failed. With the operands swapped, a false loaded would skip it.
        loaded = otherTools.Load(other.c_str(), options->reload) && loaded;
        const auto otherNames = makeNameSource(otherTools);
        status = runDiff(store, *names, otherStore, *otherNames, *options, std::cout);
    }
    // Buffered output may fail only when it is flushed, so the stream is tested after this.
    std::cout.flush();
    // The sink is local to this function, so it is unregistered before the returns below.
    setReportSink(nullptr);
    if (!std::cout) {
        std::cerr << "zedrin-cli: the output could not be written\n";
        return ExitLoadFailed;
    }
    // The command's own code goes before a failed load: a search that finds nothing in a half-read
    // install reports the missing record.
    if (status != ExitOk)
        return status;
    return loaded ? ExitOk : ExitLoadFailed;
}

} // namespace

int main(int argc, char** argv)
{
    platform::reportFatalEndsAs("zedrin-cli");
    // Texts reach a console as text and a file or a pipe as exactly the bytes written.
    const platform::Utf8StandardStreams streams;
    // An exception that leaves run becomes one line of text and a failure code. The streams object
    // stands outside the try, so it is still in place when the handler writes.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "zedrin-cli: " << e.what() << '\n';
        return ExitLoadFailed;
    }
}
