// zedrin-cli: the browser's data, headless.
#include "cli/cli_options.h"
#include "views/tools_sources.h"
#include "cli/commands.h"
#include "shell/install_setting.h"
#include "loading/file_access.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "shell/message_sink.h"

#include <iostream>

namespace {

// Messages and reports to stderr, status texts too unless asked to be quiet.
class StderrSink : public IMessageSink {
public:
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
    std::cerr << "zedrin-cli: " << error << '\n' << kCliUsage;
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = parseCliOptions(argc, argv, error);
    if (options && options->help) {
        std::cout << kCliUsage;
        return ExitOk;
    }
    if (options && options->version) {
        std::cout << "zedrin-cli " << ZEDRIN_VERSION << '\n';
        return ExitOk;
    }
    if (!options || !checkCommand(*options, error))
        return usage(error);

    StderrSink sink(options->quiet);
    setReportSink(&sink);
    CGameData store;
    CTools tools(store);
    tools.setSink(&sink);
    const auto names = makeNameSource(tools);
    const auto infocards = makeInfocardSource(tools);

    if (!options->noCache)
        tools.cachePath = options->cacheFile ? *options->cacheFile : defaultCacheFile();

    const std::string install = options->install ? *options->install : storedInstallDir();
    const bool loaded = tools.Load(install.c_str(), options->reload);
    int status = ExitOk;
    if (options->command == "load")
        printCounts(store, std::cout);
    else if (options->command == "list")
        status = runList(store, *names, *options, std::cout, std::cerr);
    else if (options->command == "search")
        status = runSearch(store, *names, *infocards, *options, std::cout, std::cerr);
    else if (options->command == "string")
        status = runString(*names, *options, std::cout);
    else
        status = runInfocard(store, *names, *infocards, *options, std::cout, std::cerr);
    std::cout.flush();
    setReportSink(nullptr);
    if (status != ExitOk)
        return status;
    return loaded ? ExitOk : ExitLoadFailed;
}
