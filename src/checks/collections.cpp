/*
 * Sorts the records of the files read into tables by nickname and answers whether a reference's
 * target exists. The constructor walks the files once and picks the tables by file kind; system
 * files fill a separate set of objects and zones per system. holds then maps a target to the
 * tables that can satisfy it. The tables keep views and pointers into the files, so these must all
 * be read before construction and stay in place, unchanged, for as long as the collections are
 * used.
 */
#include "checks/collections.h"

#include "grammars/value_scanners.h"

#include <algorithm>

std::string lowered(std::string_view text)
{
    std::string lower;
    assignLower(lower, text);
    return lower;
}

namespace {

char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

// Letters are folded before mixing, so "Li01" and "LI01" get the same hash, as the map needs for
// keys that CaselessEqual calls equal. The cast keeps a byte above 127 from being sign-extended
// over the whole hash.
std::size_t CaselessHash::operator()(std::string_view text) const
{
    std::size_t h = 14695981039346656037ULL;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(lowerChar(c))) * 1099511628211ULL;
    return h;
}

bool CaselessEqual::operator()(std::string_view a, std::string_view b) const
{
    // The size test must come first: std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerChar(x) == lowerChar(y); });
}

void CNicknames::add(std::string_view nickname, const Place& place)
{
    const auto [at, isNew] = first_.try_emplace(nickname, place);
    if (isNew)
        return;
    // The second definition opens the list and brings the first one along. Places A, B and C of
    // one nickname thus give [A, B] and then [A, B, C], while find keeps answering A.
    auto [again, first] = again_.try_emplace(nickname);
    if (first) {
        again->second.push_back(at->second);
        againOrder_.push_back(nickname);
    }
    again->second.push_back(place);
}

const Place* CNicknames::find(std::string_view nickname) const
{
    const auto at = first_.find(nickname);
    return at == first_.end() ? nullptr : &at->second;
}

std::vector<std::vector<Place>> CNicknames::repeated() const
{
    std::vector<std::vector<Place>> all;
    all.reserve(againOrder_.size());
    // An unordered map has no dependable order, so againOrder_ supplies it.
    for (const std::string_view nickname : againOrder_)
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
                    into.add(key->value, {&file, &section, key});
        };
        switch (file.kind) {
        case FileKind::Equipment: addEquipment(file); break;
        case FileKind::Goods:
            each("good", goods_);
            // The first category given for a nickname stays, as the first definition does in
            // goods_.
            for (const IndexedSection& section : file.sections)
                if (const IndexedKey* category = section.key("category"); category && section.name == "good")
                    goodCategory_.try_emplace(section.nickname(), category->value);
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
            // Files of the same system share one entry: their objects and zones add up, and file
            // ends up at the last one.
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

// Any section with a nickname counts as equipment, whatever its name; the name is noted beside it
// so that holds can tell a munition from a mine.
void CCollections::addEquipment(const IndexedFile& file)
{
    for (const IndexedSection& section : file.sections) {
        const IndexedKey* key = section.key("nickname");
        if (!key || key->value.empty())
            continue;
        equipment_.add(key->value, {&file, &section, key});
        equipmentSection_.try_emplace(key->value, section.name);
    }
}

bool CCollections::holds(Target target, std::string_view nickname, const IndexedFile& in) const
{
    // A nickname in the wrong section fails here: a Gun whose projectile_archetype names a [Mine]
    // is not held as Munition, though the same nickname is held as Equipment.
    auto equipmentOf = [&](const char* sectionName) {
        const auto at = equipmentSection_.find(nickname);
        return at != equipmentSection_.end() && at->second == sectionName;
    };
    switch (target) {
    case Target::Equipment: return equipment_.find(nickname);
    case Target::Munition: return equipmentOf("munition");
    case Target::Mine: return equipmentOf("mine");
    case Target::CounterMeasure: return equipmentOf("countermeasure");
    case Target::Motor: return equipmentOf("motor");
    case Target::Explosion: return equipmentOf("explosion");
    case Target::Good: return goods_.find(nickname);
    case Target::HullGood: {
        const auto at = goodCategory_.find(nickname);
        return at != goodCategory_.end() && CaselessEqual()(at->second, "shiphull");
    }
    case Target::Ship: return ships_.find(nickname);
    case Target::Base: return bases_.find(nickname);
    case Target::System: return systems_.find(nickname);
    case Target::Faction: return factions_.find(nickname);
    case Target::Loadout: return loadouts_.find(nickname);
    case Target::Solar: return solars_.find(nickname);
    case Target::ShipOrSolar: return ships_.find(nickname) || solars_.find(nickname);
    case Target::EquipmentOrGood: return equipment_.find(nickname) || goods_.find(nickname);
    case Target::ObjectOfSystem:
    case Target::ZoneOfSystem: {
        const SystemContents* contents = system(in.system);
        if (!contents)
            return true; // not a system file: nothing to hold it against
        return (target == Target::ObjectOfSystem ? contents->objects : contents->zones).find(nickname);
    }
    case Target::FileInData:
    case Target::FileInUniverse:
    case Target::FileInExe: break;
    }
    return true;
}

const SystemContents* CCollections::system(std::string_view nickname) const
{
    const auto at = systemContents_.find(nickname);
    return at == systemContents_.end() ? nullptr : &at->second;
}

std::vector<const CNicknames*> CCollections::kinds() const
{
    // Repeats are counted within one table, so a good may share its equipment's nickname, and two
    // systems may each have an object of the same name.
    std::vector<const CNicknames*> all = {&equipment_, &goods_, &ships_, &bases_, &systems_, &factions_, &loadouts_, &solars_};
    for (const auto& [name, contents] : systemContents_) {
        all.push_back(&contents.objects);
        all.push_back(&contents.zones);
    }
    return all;
}
