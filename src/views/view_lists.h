#pragma once
#include "views/list_catalog.h"
#include "views/list_ctrl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFLShipDetailLst;

// What one selection routine did: the lower list it refilled or emptied, and the infocard ids it
// asks for (nothing when it asks for none).
struct SelectionResult {
    std::optional<ListId> filled;
    std::optional<std::vector<uint32_t>> infocards;
    // A text the pane shows instead of cards (HTML).
    std::optional<std::string> paneText;
};

// The lists and what follows a selection in them, without any widget: which lower list a row
// fills on which tab and which infocards it asks for. The window and zedrin-cli share it.
class CViewLists {
public:
    CViewLists(CGameData& store, INameSource& names);
    ~CViewLists();

    CFLListCtrl& list(ListId id) { return *lists_[static_cast<int>(id)]; }
    const CFLListCtrl& list(ListId id) const { return *lists_[static_cast<int>(id)]; }
    CFLShipDetailLst& shipDetails();

    // Builds every list's columns, in the initialisation order, without reading the store (a load
    // may be filling it); the ship details' columns, which follow the data, wait for Load.
    bool Init();
    // Rebuilds the ship details columns (they follow the loaded data) and fills the master lists.
    bool Load();
    void clear();

    // The selection routine of a list for one of its rows (-1: the list has no selection, which
    // empties the lower list when fill is set). With fill clear only the infocards are asked for.
    SelectionResult select(ListId id, int tab, int row, bool fill);
    // The same for a master list's record, which need not be shown in it.
    SelectionResult selectRecord(ListId master, int tab, const SourceRecord& record, bool fill);

private:
    std::array<std::unique_ptr<CFLListCtrl>, kListCount> lists_;
};
