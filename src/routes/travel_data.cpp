/*
 * Looks up systems, objects, archetypes and volumes by lowercased nickname, going through an index
 * where the items lie in a vector; the pointers returned point into the data itself.
 */
#include "routes/travel_data.h"

#include "grammars/value_scanners.h"

const SpaceObject* StarSystem::find(const std::string& lowerNickname) const
{
    const auto found = byNickname.find(lowerNickname);
    return found == byNickname.end() ? nullptr : &objects[found->second];
}

const StarSystem* TravelData::system(const std::string& lowerNickname) const
{
    const auto found = systemIndex.find(lowerNickname);
    return found == systemIndex.end() ? nullptr : &systems[found->second];
}

const SolarArchetype* TravelData::archetypeOf(const SpaceObject& object) const
{
    const auto found = solars.find(object.archetype);
    return found == solars.end() ? nullptr : &found->second;
}

float TravelData::volumeOf(const std::string& lowerNickname) const
{
    const auto found = volumes.find(lowerNickname);
    // Written as not greater than 0, so that a volume that is not a number also becomes 1.
    return found == volumes.end() || !(found->second > 0) ? 1.0f : found->second;
}

std::string lowerText(std::string_view text)
{
    std::string out;
    assignLower(out, text);
    return out;
}
