#include "views/record_sources.h"

#include "loading/tools.h"
#include "model/game_data.h"

namespace {

// The files freelancer.ini lists for a master list's kind of record.
std::vector<std::string> definingFiles(const CTools& tools, ListId master)
{
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (master) {
    case ListId::Bases: return tools.universeFiles;
    case ListId::Factions: return tools.groupsFiles;
    case ListId::Commodities:
    case ListId::Guns:
    case ListId::Missiles:
    case ListId::Mines:
    case ListId::Shields:
    case ListId::Thrusters: return join(tools.equipmentFiles, tools.goodsFiles);
    case ListId::Ships: return join(tools.shipsFiles, tools.goodsFiles);
    case ListId::RelatedBases:
    case ListId::BaseGoods:
    case ListId::GunModifiers:
    case ListId::FactionReps:
    case ListId::RepHacks:
    case ListId::ShipDetails:
    case ListId::Routes:
    case ListId::RouteLegs: break;
    }
    return {};
}

} // namespace

std::vector<SourceSection> recordSources(const std::string& installDir, ListId master, std::string_view nickname,
                                         IMessageSink* sink)
{
    // A loader of its own reads freelancer.ini: the one of the window may be loading.
    CGameData scratch;
    CTools tools(scratch);
    tools.installDir = installDir;
    tools.tempFilePath += "-source"; // a decoded freelancer.ini must not meet a load's
    if (!tools.loadIni())
        return {};
    return findSections(tools.dataPaths(definingFiles(tools, master)), nickname, sink);
}

std::string sourcesText(const std::vector<SourceSection>& sections)
{
    std::string out;
    for (const SourceSection& section : sections) {
        out += section.file + ":" + std::to_string(section.line);
        if (section.binary)
            out += " (binary INI)";
        out += "\n" + section.text + "\n\n";
    }
    return out;
}
