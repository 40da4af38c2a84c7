#include "views/record_sources.h"

#include "grammars/value_scanners.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "platform/utf16.h"

#include <algorithm>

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
    case ListId::Thrusters:
    case ListId::Power: return join(tools.equipmentFiles, tools.goodsFiles);
    case ListId::Ships: return join(tools.shipsFiles, tools.goodsFiles);
    case ListId::Loadouts: return tools.loadoutsFiles;
    case ListId::NpcShips: return {"MISSIONS\\npcships.ini"};
    case ListId::RelatedBases:
    case ListId::BaseGoods:
    case ListId::GunModifiers:
    case ListId::FactionReps:
    case ListId::RepHacks:
    case ListId::ShipDetails:
    case ListId::Routes:
    case ListId::RouteLegs:
    case ListId::LoadoutItems:
    case ListId::ShipPackage: break;
    }
    return {};
}

// A section's references to other equipment, followed from the gun to its munition, from the
// munition to its motor and explosion, from the mine dropper to its mine.
constexpr std::string_view kEquipmentLinks[] = {"projectile_archetype", "motor", "explosion_arch"};

std::string lowered(std::string_view text)
{
    std::string out;
    assignLower(out, text);
    return out;
}

void addSections(std::vector<SourceSection>& to, std::vector<SourceSection> sections)
{
    for (SourceSection& section : sections)
        to.push_back(std::move(section));
}

// The sections of the equipment that sections name, and of what those name in turn, each once.
void addLinkedEquipment(CSourceFiles& files, const std::vector<std::string>& paths, std::string_view nickname,
                        std::vector<SourceSection>& found)
{
    std::vector<std::string> seen{lowered(nickname)};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::string_view key : kEquipmentLinks)
            for (const std::string& name : keyValues(found[i], key)) {
                if (std::find(seen.begin(), seen.end(), lowered(name)) != seen.end())
                    continue;
                seen.push_back(lowered(name));
                addSections(found, files.where(paths, "nickname", name));
            }
}

// A base: its [Base] of the universe, its [Object]s in its system's file, its market and its
// entry of mbases.ini.
void addBaseParts(CSourceFiles& files, const CTools& tools, std::string_view nickname, std::vector<SourceSection>& found)
{
    const std::vector<std::string> universe = tools.dataPaths(tools.universeFiles);
    for (const SourceSection& base : std::vector<SourceSection>(found))
        for (const std::string& system : keyValues(base, "system"))
            for (const SourceSection& entry : files.where(universe, "nickname", system))
                for (const std::string& file : keyValues(entry, "file"))
                    addSections(found, files.where(tools.dataPaths({"universe\\" + file}), "base", nickname));
    addSections(found, files.where(tools.dataPaths(tools.marketsFiles), "base", nickname));
    addSections(found, files.where(tools.dataPaths({"Missions\\mbases.ini"}), "nickname", nickname));
}

// A ship: the [Good] of its hull, the package that sells the hull, and the market lines that
// sell the package (with the base each stands in).
void addShipParts(CSourceFiles& files, const CTools& tools, std::string_view nickname, std::vector<SourceSection>& found)
{
    const std::vector<std::string> goods = tools.dataPaths(tools.goodsFiles);
    constexpr std::string_view kBaseKey[] = {"base"};
    for (const SourceSection& hull : files.where(goods, "ship", nickname)) {
        found.push_back(hull);
        for (const std::string& hullName : keyValues(hull, "nickname"))
            for (const SourceSection& package : files.where(goods, "hull", hullName)) {
                found.push_back(package);
                for (const std::string& packageName : keyValues(package, "nickname"))
                    addSections(found, files.where(tools.dataPaths(tools.marketsFiles), "marketgood", packageName, kBaseKey));
            }
    }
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
    CSourceFiles files(sink);
    std::vector<SourceSection> found = files.where(tools.dataPaths(definingFiles(tools, master)), "nickname", nickname);
    if (master == ListId::Bases) {
        addBaseParts(files, tools, nickname, found);
    } else if (master == ListId::Ships) {
        addShipParts(files, tools, nickname, found);
    } else if (!found.empty() && master != ListId::Factions) {
        addLinkedEquipment(files, tools.dataPaths(tools.equipmentFiles), nickname, found);
    }
    return found;
}

std::string sourcesText(const std::vector<SourceSection>& sections)
{
    std::string out;
    for (const SourceSection& section : sections) {
        out += visibleText(section.file) + ":" + std::to_string(section.line);
        if (section.binary)
            out += " (binary INI)";
        out += "\n" + visibleText(section.text) + "\n\n";
    }
    return out;
}

std::string visibleText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = 0;
        std::size_t length = platform::decodeUtf8(bytes, at, code);
        if (!length) {
            code = static_cast<unsigned char>(bytes[at]);
            length = 1;
        }
        const bool lineEnd = code == '\n' || (code == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n');
        if ((code < 0x20 && code != '\t' && !lineEnd) || code == 0x7F) {
            platform::appendUtf8(out, code == 0x7F ? U'\u2421' : U'\u2400' + code); // the Control Pictures
        } else if (code >= 0x80 && code < 0xA0) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += {'\\', 'x', kHex[code >> 4], kHex[code & 0xF]};
        } else {
            platform::appendUtf8(out, code);
        }
        at += length;
    }
    return out;
}
