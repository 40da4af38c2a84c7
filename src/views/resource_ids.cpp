/*
 * Builds two text tables about the numeric ids that select strings and infocards in the resource
 * libraries. idTable splits one id into library and number, reads what the library holds, then
 * adds a row for each place in the install index that names the id. freeIdsTable walks the
 * libraries in load order and works out the used and next free ids from the resource numbers they
 * contain. Both share one numbering, in which the upper 16 bits are the library's position counted
 * from 1.
 */
#include "views/resource_ids.h"

#include "grammars/value_scanners.h"
#include "loading/install_paths.h"
#include "loading/resource_library.h"
#include "loading/tools.h"
#include "views/list_ctrl.h"
#include "views/record_search.h"
#include "views/source_record.h"
#include "views/view_lists.h"

#include <array>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace {

constexpr std::size_t kTextCharacters = 200;
// Beyond this many libraries an id, read as signed, selects none.
constexpr std::size_t kLibraryLimit = 0x7FFF;

// The first count characters of UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count)
{
    // Bytes of the form 10xxxxxx continue a character, so counting the others and stopping at the
    // one that would exceed count never splits a character. With count 2, "aéb" stops at the b and
    // returns three bytes.
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && characters++ == count)
            break;
    }
    return std::string(text.substr(0, at));
}

// The library's file name as found on disk, else as freelancer.ini lists it (lowercased), without
// what a comment leaves after it.
std::string libraryName(const CTools& tools, const ResourceDll& entry)
{
    std::string_view name = entry.name;
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '.'))
        name.remove_suffix(1);
    const std::string install = trimInstallDir(tools.installDir);
    const char separator = separatorFor(install);
    const std::string exe = install + separator + "Exe" + separator;
    // A remembering resolver lists the folder, so the name comes as on disk on every system.
    CPathResolver resolver;
    resolver.remember(true);
    // When a path has no separator, find_last_of gives npos and adding 1 wraps to 0, so the whole
    // name is kept; the fallback below works the same way.
    if (const auto found = resolver.resolve(joinGamePath(exe, name, separator)))
        return found->substr(found->find_last_of("/\\") + 1);
    return std::string(name.substr(name.find_last_of('\\') + 1));
}

// The library of the entry, opened; null when it cannot be.
std::shared_ptr<const CResourceLibrary> opened(CTools& tools, ResourceDll& entry)
{
    if (!tools.loadLibrary(entry))
        return nullptr;
    // module is read under the entry's own lock, and the returned shared_ptr keeps the library
    // alive after the lock is released.
    std::lock_guard lock(*entry.loadLock);
    return entry.module;
}

// The sections that define the records of the master lists, by the lists' own lookup: an item,
// a ship, a base or a faction.
bool definesListedRecord(std::string_view section)
{
    constexpr std::array<std::string_view, 8> kinds = {"base", "group", "commodity", "gun", "minedropper",
                                                       "shieldgenerator", "thruster", "ship"};
    for (std::string_view kind : kinds)
        if (section == kind)
            return true;
    return false;
}

// The master list of each record the lists show, by lowercased nickname; the first list wins.
std::unordered_map<std::string, ListId> listedNicknames(CViewLists& lists)
{
    std::unordered_map<std::string, ListId> listed;
    std::string key;
    for (ListId id : kMasterListIds) {
        const CFLListCtrl& list = lists.list(id);
        for (std::size_t row = 0; row < list.rowCount(); ++row) {
            if (const char* nickname = nicknameOf(list.sourceOf(row))) {
                assignLower(key, nickname);
                listed.try_emplace(key, id);
            }
        }
    }
    return listed;
}

} // namespace

uint32_t firstIdOfLibrary(std::size_t index)
{
    // Index 0 gives 65537 and index 1 gives 131073.
    return static_cast<uint32_t>((index + 1) << 16) + 1;
}

ListTable idTable(CTools& tools, CViewLists& lists, const InstallIndex& index, uint32_t id)
{
    ListTable table;
    table.columns = {"Library", "Number", "String", "Infocard", "List", "Nickname", "Key", "File", "Line"};
    table.numeric = {false, true, false, false, false, false, false, false, true};

    std::string library, number, text, card;
    // The upper half counts libraries from 1, so an id below 65536 selects none: the library,
    // number and text cells stay empty, but places that name the id are still listed.
    const std::size_t entry = id >> 16;
    if (entry >= 1 && entry <= tools.resourceDlls.size() && entry <= kLibraryLimit) {
        library = libraryName(tools, tools.resourceDlls[entry - 1]);
        number = std::to_string(id & 0xFFFF);
        if (tools.loadString(id, text))
            text = firstCharacters(text, kTextCharacters);
        const uint32_t ids[] = {id};
        if (const auto html = tools.loadInfocard(0, ids))
            card = firstCharacters(infocardPlainText(*html), kTextCharacters);
    }

    std::unordered_map<std::string, ListId> listed;
    std::string key;
    for (const IdReference& place : index.ids) {
        if (place.id != id)
            continue;
        // The map is built at the first matching place, so an id that nothing names costs no walk
        // through the lists.
        if (listed.empty())
            listed = listedNicknames(lists);
        std::string list = place.section;
        assignLower(key, place.nickname);
        // Both tests are needed: a section of another kind may carry the same nickname as a listed
        // record, and must then keep its section name.
        if (const auto found = listed.find(key); found != listed.end() && definesListedRecord(place.section))
            list = listName(found->second);
        table.rows.push_back({library, number, text, card, list, place.nickname, place.key, place.file,
                              std::to_string(place.line)});
    }
    if (table.rows.empty() && (!text.empty() || !card.empty()))
        table.rows.push_back({library, number, text, card, {}, {}, {}, {}, {}});
    return table;
}

ListTable freeIdsTable(CTools& tools)
{
    ListTable table;
    table.columns = {"Library", "First Id", "Last Used Id", "Next Free Id", "Strings", "Infocards"};
    table.numeric = {false, true, true, true, true, true};
    for (std::size_t i = 0; i < tools.resourceDlls.size() && i < kLibraryLimit; ++i) {
        ResourceDll& entry = tools.resourceDlls[i];
        const uint32_t first = firstIdOfLibrary(i);
        std::vector<std::string> row = {libraryName(tools, entry), std::to_string(first), {}, {}, {}, {}};
        if (const auto library = opened(tools, entry)) {
            const std::vector<uint16_t> strings = library->stringNumbers();
            const std::vector<uint16_t> cards = library->resourceNumbers(CResourceLibrary::TypeInfocard);
            // base is n * 65536, so adding a 16-bit resource number gives the full id.
            const uint32_t base = first - 1;
            uint32_t next = first;
            if (!strings.empty() || !cards.empty()) {
                // back() counts as the highest number, which relies on both lists being in
                // ascending order. If the first library's highest number is 500, the last used id
                // is 66036 and the next free one 66037.
                const uint32_t last = std::max(strings.empty() ? 0u : strings.back(), cards.empty() ? 0u : cards.back());
                row[2] = std::to_string(base + last);
                // Number 0xFFFF ends the range; one more would be number 0 of the next library.
                // next then becomes 0, which shows as an empty cell.
                next = last < 0xFFFF ? base + last + 1 : 0;
            }
            row[3] = next ? std::to_string(next) : std::string();
            row[4] = std::to_string(strings.size());
            row[5] = std::to_string(cards.size());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}
