/*
 * Names are resolved up front into tables keyed by lowercased nickname, so later lookups of
 * systems and bases never reach the name source; only object names do.
 */
#include "maps/map_names.h"

#include "model/game_data.h"
#include "routes/travel_data.h"
#include "views/list_sources.h"
#include "views/list_texts.h"

CMapNames::CMapNames(const CGameData& store, INameSource& names) : names_(names)
{
    std::string name;
    for (const SystemRec& system : store.systems) {
        displayName(names, system.strid_name, system.nickname, name);
        // emplace keeps the first entry, so of nicknames differing only in case the earlier record
        // wins.
        systems_.emplace(lowerText(orEmpty(system.nickname)), name);
    }
    for (const BaseRec& base : store.bases) {
        displayName(names, base.strid_name, base.nickname, name);
        // The table points at the store's own record, so the store must outlive this object and
        // not move its bases.
        bases_.emplace(lowerText(orEmpty(base.nickname)), Base{&base, name});
    }
}

std::string CMapNames::system(const std::string& asWritten) const
{
    const auto found = systems_.find(lowerText(asWritten));
    return found == systems_.end() ? asWritten : found->second;
}

const BaseRec* CMapNames::base(const std::string& lowerNickname) const
{
    // The key is not lowercased here, unlike in system(): "Li01" would miss an entry stored as
    // "li01".
    const auto found = bases_.find(lowerNickname);
    return found == bases_.end() ? nullptr : found->second.record;
}

std::string CMapNames::baseName(const std::string& lowerNickname) const
{
    const auto found = bases_.find(lowerNickname);
    return found == bases_.end() ? "[" + lowerNickname + "]" : found->second.name;
}

std::string CMapNames::object(uint32_t idsName) const
{
    std::string name;
    // Id 0 skips the lookup, and clearing drops anything a failed load left behind.
    if (idsName == 0 || !names_.loadString(idsName, name))
        name.clear();
    return name;
}
