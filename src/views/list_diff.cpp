/*
 * Compares two loads of the same list and says where each difference can be shown. keyedRows fills
 * a list, or for markets one goods list base after base, and copies every row into a KeyedRow of
 * key, name, cell texts and record. changeRows then pairs the rows of two such copies by key and
 * reports cells that differ, rows added and rows removed. changePlace takes a change back to a
 * master list and record. Since cells are compared as displayed text, a difference that formatting
 * hides is not reported.
 */
#include "views/list_diff.h"

#include "model/game_data.h"
#include "views/goods_list.h"
#include "views/list_catalog.h"
#include "views/list_ctrl.h"
#include "views/list_texts.h"

#include <array>
#include <deque>
#include <unordered_map>

namespace {

// The first column with either title wins. A list with neither is keyed by its display name, where
// equal names are then paired by position.
int keyColumn(const CFLListCtrl& list)
{
    for (int column = 0; column < list.columnCount(); ++column) {
        const std::string& title = list.columns()[column].title;
        if (title == "Nickname" || title == "Base Nickname")
            return column;
    }
    return CFLListCtrl::NameColumn;
}

std::vector<std::string> titlesOf(const CFLListCtrl& list)
{
    std::vector<std::string> titles;
    for (const ListColumn& column : list.columns())
        titles.push_back(column.title);
    return titles;
}

// key is a column index and must lie within the list's columns, since it picks from the cells just
// collected.
KeyedRow rowOf(CFLListCtrl& list, std::size_t row, int key)
{
    KeyedRow keyed;
    for (int column = 0; column < list.columnCount(); ++column)
        keyed.cells.push_back(list.cellText(row, column));
    keyed.key = keyed.cells[key];
    keyed.name = keyed.cells[CFLListCtrl::NameColumn];
    keyed.record = list.rowData(row);
    return keyed;
}

constexpr const char* kMarkets = "markets";

std::optional<ListId> masterNamed(std::string_view name)
{
    // kMasterListIds takes its lists from the data tabs only, the ones listName has names for, so
    // the comparison does not meet a null name.
    for (ListId id : kMasterListIds)
        if (name == listName(id))
            return id;
    return std::nullopt;
}

} // namespace

KeyedRows keyedMasterRows(CFLListCtrl& list)
{
    list.Init();
    // The key column is found by title, so Init must have built the columns first; the sort order
    // in turn must be set before Load, which sorts by it.
    const int key = keyColumn(list);
    // Ordered by nickname, the rows of one nickname keep their load order, which the matching follows.
    list.setSortOrder(key, true);
    list.Load();
    KeyedRows out{titlesOf(list), {}};
    for (std::size_t row = 0; row < list.rowCount(); ++row)
        out.rows.push_back(rowOf(list, row, key));
    return out;
}

KeyedRows keyedMarketRows(CGameData& store, INameSource& names)
{
    // One list serves all the bases, so its rows are copied out before the next LoadBase refills
    // it.
    CFLGoodsLst list(store, names);
    list.Init();
    const int key = keyColumn(list);
    list.setSortOrder(key, true);
    KeyedRows out{titlesOf(list), {}};
    std::string baseName;
    for (const BaseRec& base : store.bases) {
        list.LoadBase(&base);
        displayName(names, base.strid_name, base.nickname, baseName);
        const std::string baseKey = orEmpty(base.nickname);
        for (std::size_t row = 0; row < list.rowCount(); ++row) {
            KeyedRow keyed = rowOf(list, row, key);
            // The base prefix keeps a good sold at two bases apart: "base_a/gold" and
            // "base_b/gold" are matched separately.
            keyed.key = baseKey + "/" + keyed.key;
            keyed.name = baseName + " / " + keyed.name;
            out.rows.push_back(std::move(keyed));
        }
    }
    return out;
}

std::span<const char* const> diffListNames()
{
    // Built once and kept for the life of the process, because the returned span only points into
    // it.
    static const auto names = [] {
        std::array<const char*, std::size(kMasterListIds) + 1> out{};
        for (std::size_t i = 0; i < std::size(kMasterListIds); ++i)
            out[i] = listName(kMasterListIds[i]);
        out.back() = kMarkets;
        return out;
    }();
    return names;
}

bool isDiffList(std::string_view name)
{
    return name == kMarkets || masterNamed(name);
}

KeyedRows keyedRows(std::string_view name, CGameData& store, INameSource& names)
{
    if (name == kMarkets)
        return keyedMarketRows(store, names);
    const std::optional<ListId> master = masterNamed(name);
    // The list is temporary and is gone after this statement; the titles and cell texts in the
    // result are copies.
    return master ? keyedMasterRows(*makeList(*master, store, names)) : KeyedRows{};
}

std::vector<std::string> changeColumns()
{
    return {"Change", "Nickname", "Name", "Column", "Before", "After"};
}

std::vector<ChangeRow> changeRows(const KeyedRows& before, const KeyedRows& after)
{
    // Each key holds a queue of row indexes, so duplicates pair up in order. With two rows of a
    // key before and three after, the first two pair and the third is reported as added.
    std::unordered_map<std::string, std::deque<std::size_t>> unmatched;
    for (std::size_t i = 0; i < before.rows.size(); ++i)
        unmatched[before.rows[i].key].push_back(i);
    std::vector<bool> matched(before.rows.size(), false);

    std::vector<ChangeRow> out;
    for (const KeyedRow& row : after.rows) {
        auto found = unmatched.find(row.key);
        if (found == unmatched.end() || found->second.empty()) {
            out.push_back({{"added", row.key, row.name, "", "", ""}, row.record});
            continue;
        }
        // old refers to the row itself, not to the queue, so it stays valid after the pop below.
        const KeyedRow& old = before.rows[found->second.front()];
        matched[found->second.front()] = true;
        found->second.pop_front();
        // Cells are compared by position, up to the shorter row, so both sides need the same
        // columns in the same order.
        for (std::size_t column = 0; column < row.cells.size() && column < old.cells.size(); ++column)
            if (row.cells[column] != old.cells[column])
                out.push_back({{"changed", row.key, row.name, after.columns[column], old.cells[column], row.cells[column]},
                               row.record});
    }
    // Removed rows follow all the others, in the order they had in before.
    for (std::size_t i = 0; i < before.rows.size(); ++i)
        if (!matched[i])
            out.push_back({{"removed", before.rows[i].key, before.rows[i].name, "", "", ""}, nullptr});
    return out;
}

std::optional<RecordPlace> changePlace(std::string_view list, const ChangeRow& change)
{
    if (!change.record)
        return std::nullopt;
    // A market change carries the base's market entry as its record, which makes this cast valid
    // only for rows made by keyedMarketRows.
    if (list == kMarkets)
        return RecordPlace{ListId::Bases, static_cast<const MarketGoodRec*>(change.record)->base, change.record};
    const std::optional<ListId> master = masterNamed(list);
    return master ? std::optional(RecordPlace{*master, change.record, nullptr}) : std::nullopt;
}
