/*
 * Owns one list per ListId and runs what follows a selection. Init builds the columns that do not
 * depend on data; Load then builds those of the ship details and fills the master lists, while
 * lower lists are filled by a selection. select turns a row into its record and leaves the lower
 * list to selectRecord, which also serves records that no row shows.
 */
#include "views/view_lists.h"

#include "views/guarded.h"
#include "views/ship_detail_list.h"

CViewLists::CViewLists(CGameData& store, INameSource& names)
{
    for (int i = 0; i < kListCount; ++i)
        lists_[i] = makeList(static_cast<ListId>(i), store, names);
}

CViewLists::~CViewLists() = default;

CFLShipDetailLst& CViewLists::shipDetails()
{
    // Unchecked cast: it holds only as long as makeList creates a CFLShipDetailLst for this id.
    return static_cast<CFLShipDetailLst&>(list(ListId::ShipDetails));
}

bool CViewLists::Init()
{
    bool ok = true;
    // ok stands last so that a failed list does not keep the later ones from being initialised.
    for (auto& list : lists_)
        ok = (list.get() == &shipDetails() || list->Init()) && ok;
    return ok;
}

bool CViewLists::Load()
{
    bool ok = shipDetails().Init();
    for (ListId id : kMasterListIds)
        ok = list(id).Load() && ok;
    return ok;
}

void CViewLists::clear()
{
    for (auto& list : lists_)
        list->DeleteAllItems();
}

SelectionResult CViewLists::select(ListId id, int tab, int row, bool fill)
{
    // A row past the end counts as no selection, just as -1 does.
    const bool shown = row >= 0 && static_cast<std::size_t>(row) < list(id).rowCount();
    if (isUpperList(id)) {
        // The row's own cards, which a list may choose (a power plant's are its section's).
        SelectionResult result = selectRecord(id, tab, shown ? list(id).sourceOf(row) : SourceRecord(), fill);
        // Replaces the cards selectRecord took from the record; without a row those stay.
        if (shown)
            guarded(listDef(id).handler, [&] {
                result.infocards = list(id).rowInfocards(row);
                result.paneText = list(id).rowPaneText(row);
            });
        return result;
    }
    SelectionResult result;
    guarded(listDef(id).handler, [&] {
        if (shown)
            result.infocards = list(id).rowInfocards(row);
    });
    return result;
}

SelectionResult CViewLists::selectRecord(ListId master, int tab, const SourceRecord& record, bool fill)
{
    SelectionResult result;
    guarded(listDef(master).handler, [&] {
        const std::optional<ListId> lower = fill ? lowerListFor(master, tab) : std::nullopt;
        if (lower) {
            list(*lower).fillFor(record);
            // Set only after fillFor has returned, so a fill that throws is not reported as done.
            result.filled = lower;
        }
        result.infocards = infocardIdsOf(record);
    });
    return result;
}
