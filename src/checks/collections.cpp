#include "checks/collections.h"

#include "grammars/value_scanners.h"

std::string lowered(std::string_view text)
{
    std::string lower;
    assignLower(lower, text);
    return lower;
}

void CNicknames::add(const std::string& lower, const Place& place)
{
    const auto [at, isNew] = first_.try_emplace(lower, place);
    if (isNew)
        return;
    auto [again, first] = again_.try_emplace(lower);
    if (first) {
        again->second.push_back(at->second);
        againOrder_.push_back(lower);
    }
    again->second.push_back(place);
}

const Place* CNicknames::find(const std::string& lower) const
{
    const auto at = first_.find(lower);
    return at == first_.end() ? nullptr : &at->second;
}

std::vector<std::vector<Place>> CNicknames::repeated() const
{
    std::vector<std::vector<Place>> all;
    all.reserve(againOrder_.size());
    for (const std::string& nickname : againOrder_)
        all.push_back(again_.at(nickname));
    return all;
}

CCollections::CCollections(const std::deque<IndexedFile>& files)
{
    for (const IndexedFile& file : files) {
        auto each = [&](const char* sectionName, CNicknames& into) {
            for (const IndexedSection& section : file.sections)
                if (const IndexedKey* key = section.key("nickname");
                    key && !key->value.empty() && (!sectionName || section.name == sectionName))
                    into.add(lowered(key->value), {&file, &section, key});
        };
        switch (file.kind) {
        case FileKind::Equipment: addEquipment(file); break;
        case FileKind::Goods:
            each("good", goods_);
            for (const IndexedSection& section : file.sections)
                if (const IndexedKey* category = section.key("category"); category && section.name == "good")
                    goodCategory_.try_emplace(lowered(section.nickname()), lowered(category->value));
            break;
        case FileKind::Ships: each("ship", ships_); break;
        case FileKind::Universe:
            each("base", bases_);
            each("system", systems_);
            break;
        case FileKind::Factions: each("group", factions_); break;
        case FileKind::Loadouts: each("loadout", loadouts_); break;
        case FileKind::Solar: each("solar", solars_); break;
        case FileKind::System: {
            SystemContents& contents = systemContents_[file.system];
            contents.file = &file;
            each("object", contents.objects);
            each("zone", contents.zones);
            break;
        }
        case FileKind::Main:
        case FileKind::Markets:
        case FileKind::MBases:
        case FileKind::NpcShips:
        case FileKind::FactionProps:
        case FileKind::Asteroid: break;
        }
    }
}

void CCollections::addEquipment(const IndexedFile& file)
{
    for (const IndexedSection& section : file.sections) {
        const IndexedKey* key = section.key("nickname");
        if (!key || key->value.empty())
            continue;
        std::string lower = lowered(key->value);
        equipment_.add(lower, {&file, &section, key});
        equipmentSection_.try_emplace(std::move(lower), section.name);
    }
}

bool CCollections::holds(Target target, const std::string& lower, const IndexedFile& in) const
{
    auto equipmentOf = [&](const char* sectionName) {
        const auto at = equipmentSection_.find(lower);
        return at != equipmentSection_.end() && at->second == sectionName;
    };
    switch (target) {
    case Target::Equipment: return equipment_.find(lower);
    case Target::Munition: return equipmentOf("munition");
    case Target::Mine: return equipmentOf("mine");
    case Target::CounterMeasure: return equipmentOf("countermeasure");
    case Target::Motor: return equipmentOf("motor");
    case Target::Explosion: return equipmentOf("explosion");
    case Target::Good: return goods_.find(lower);
    case Target::HullGood: {
        const auto at = goodCategory_.find(lower);
        return at != goodCategory_.end() && at->second == "shiphull";
    }
    case Target::Ship: return ships_.find(lower);
    case Target::Base: return bases_.find(lower);
    case Target::System: return systems_.find(lower);
    case Target::Faction: return factions_.find(lower);
    case Target::Loadout: return loadouts_.find(lower);
    case Target::Solar: return solars_.find(lower);
    case Target::ShipOrSolar: return ships_.find(lower) || solars_.find(lower);
    case Target::EquipmentOrGood: return equipment_.find(lower) || goods_.find(lower);
    case Target::ObjectOfSystem:
    case Target::ZoneOfSystem: {
        const SystemContents* contents = system(in.system);
        if (!contents)
            return true; // not a system file: nothing to hold it against
        return (target == Target::ObjectOfSystem ? contents->objects : contents->zones).find(lower);
    }
    case Target::FileInData:
    case Target::FileInUniverse:
    case Target::FileInExe: break;
    }
    return true;
}

const SystemContents* CCollections::system(const std::string& lower) const
{
    const auto at = systemContents_.find(lower);
    return at == systemContents_.end() ? nullptr : &at->second;
}

std::vector<const CNicknames*> CCollections::kinds() const
{
    std::vector<const CNicknames*> all = {&equipment_, &goods_, &ships_, &bases_, &systems_, &factions_, &loadouts_, &solars_};
    for (const auto& [name, contents] : systemContents_) {
        all.push_back(&contents.objects);
        all.push_back(&contents.zones);
    }
    return all;
}
