// zedrin-cli: the browser's data, headless.
#include "cli/cli_options.h"
#include "loading/file_access.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "shell/message_sink.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>

namespace {

enum ExitCode { ExitOk = 0, ExitLoadFailed = 1, ExitUsage = 2, ExitNoRecord = 3 };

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

int printCounts(const CGameData& d)
{
    auto line = [](const char* name, uint32_t count) { std::cout << name << '\t' << count << '\n'; };
    line("shield_types", d.shieldTypes.count());
    line("weapon_types", d.weaponTypes.count());
    line("commodities", d.commodities.count());
    line("explosions", d.explosions.count());
    line("motors", d.motors.count());
    line("munitions", d.munitions.count());
    line("mines", d.mines.count());
    line("guns", d.guns.count());
    line("mine_droppers", d.mineDroppers.count());
    line("shields", d.shields.count());
    line("thrusters", d.thrusters.count());
    line("hardpoint_types", d.hpTypes.count());
    line("hardpoints", d.hardpoints.count());
    line("ships", d.ships.count());
    line("ship_hulls", d.shipHulls.count());
    line("powers", d.powers.count());
    line("engines", d.engines.count());
    line("ship_packages", d.shipPackages.count());
    line("factions", d.factions.count());
    line("systems", d.systems.count());
    line("bases", d.bases.count());
    return 0;
}

// A resource id as written on the command line: decimal, 0 to 2^32 - 1.
std::optional<uint32_t> parseId(const std::string& text)
{
    uint32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = parseCliOptions(argc, argv, error);
    if (!options) {
        std::cerr << "zedrin-cli: " << error << '\n' << kCliUsage;
        return ExitUsage;
    }
    std::optional<uint32_t> stringId;
    if (options->command == "string") {
        if (options->args.size() != 1 || !(stringId = parseId(options->args[0]))) {
            std::cerr << "zedrin-cli: string takes one resource id (a decimal number)\n" << kCliUsage;
            return ExitUsage;
        }
    } else if (options->command != "load") {
        std::cerr << "zedrin-cli: unknown command " << options->command << '\n' << kCliUsage;
        return ExitUsage;
    }
    if (!options->install) {
        std::cerr << "zedrin-cli: --install DIR is required\n" << kCliUsage;
        return ExitUsage;
    }

    StderrSink sink(options->quiet);
    setReportSink(&sink);
    CGameData store;
    CTools tools(store);
    tools.setSink(&sink);
    if (!options->noCache)
        tools.cachePath = options->cacheFile ? *options->cacheFile : defaultCacheFile();

    const bool loaded = tools.Load(options->install->c_str(), options->reload);
    int status = loaded ? ExitOk : ExitLoadFailed;
    if (stringId) {
        std::string text;
        if (tools.loadString(*stringId, text))
            std::cout << text << '\n';
        else
            status = ExitNoRecord;
    } else {
        printCounts(store);
    }
    std::cout.flush();
    setReportSink(nullptr);
    return status;
}
