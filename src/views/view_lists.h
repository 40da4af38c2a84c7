#pragma once
#include "views/list_ctrl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CGameData;
class CFLShipDetailLst;
class INameSource;

// The fifteen lists of the main view, in the order they are initialised.
enum class ListId {
    RelatedBases,
    BaseGoods,
    Bases,
    Commodities,
    Guns,
    GunModifiers,
    Missiles,
    Mines,
    Shields,
    Thrusters,
    Ships,
    Factions,
    FactionReps,
    RepHacks,
    ShipDetails,
};
inline constexpr int kListCount = 15;

enum Tab {
    TabBases,
    TabFactions,
    TabRepHacks,
    TabCommodities,
    TabGuns,
    TabGunModifiers,
    TabMissiles,
    TabMines,
    TabShields,
    TabThrusters,
    TabShips,
    TabShipDetails,
};
inline constexpr int kTabCount = 12;

struct TabDef {
    const char* title;
    ListId upper;
    ListId lower;
};
extern const std::array<TabDef, kTabCount> kTabs;

// A new, empty list of the kind id names, over store.
std::unique_ptr<CFLListCtrl> makeList(ListId id, CGameData& store, INameSource& names);

// True for the lists shown in the upper half of a tab.
bool isUpperList(ListId id);

// What one selection routine did: the lower list it refilled or emptied, and the infocard ids it
// asks for (nothing when it asks for none).
struct SelectionResult {
    std::optional<ListId> filled;
    std::optional<std::vector<uint32_t>> infocards;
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

    // The lower list a master list fills while tab is current; nothing for the other lists.
    static std::optional<ListId> lowerListFor(ListId master, int tab);
    // The gun modifiers and ship details lists follow no selection.
    static bool followsSelection(ListId id);
    // The context name under which a list's selection handler reports.
    static const char* handlerName(ListId id);

    // The selection routine of a list for one of its rows (null: the list has no selection, which
    // empties the lower list when fill is set). With fill clear only the infocards are asked for.
    SelectionResult select(ListId id, int tab, const void* row, bool fill);

private:
    std::optional<std::vector<uint32_t>> fillLower(ListId id, ListId lower, const void* row);

    std::array<std::unique_ptr<CFLListCtrl>, kListCount> lists_;
};

// The infocard ids a row of a list asks for; nothing for a row whose record is missing and for
// the lists that show no infocard.
std::optional<std::vector<uint32_t>> rowInfocardIds(ListId id, const void* row);
