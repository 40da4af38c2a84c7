/*
 * Lists the bases that trade one item, with each row holding a base's market entry for it. The
 * fillFor method turns the record selected elsewhere into an item, LoadBase looks that item up in
 * the market of every base, and the column methods then read the base and the good through the
 * entry. Either pointer may be null, and the texts allow for that.
 */
#include "views/rel_bases_list.h"

#include "model/game_data.h"
#include "views/infocard_ids.h"
#include "views/list_texts.h"

namespace {

using enum CFLRelBasesLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Base", Align::Left, 150),
    textColumn(Owner, "Owner - Faction*", Align::Left, 220),
    textColumn(System, "System", Align::Left, 130),
    floatColumn(Price, "Price", Align::Right, 100),
    textColumn(BaseSells, "Base Sells", Align::Left, 65),
    floatColumn(LevelRequired, "Level Req'd", Align::Right, 50),
    floatColumn(ReputationRequired, "Reputation Req'd", Align::Right, 75),
    textColumn(BaseNickname, "Base Nickname", Align::Left, 150),
    textColumn(EquipmentNickname, "Equipment Nickname", Align::Left, 150),
};
// Breaks the build if a column is added to or moved in only one of table and enum.
static_assert(inColumnOrder(kColumns, CFLRelBasesLst::EquipmentNickname));

} // namespace

CFLRelBasesLst::CFLRelBasesLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLRelBasesLst")
{
}

bool CFLRelBasesLst::columnText(int column, const MarketGoodRec& entry, std::string& text)
{
    const BaseRec* base = entry.base;
    // Several cases below write nothing when the base or good is null; clearing first leaves such
    // a cell blank instead of keeping the caller's earlier text.
    text.clear();
    switch (static_cast<Column>(column)) {
    // Gives false for an entry without a base.
    case Name: return base && displayName(names_, base->strid_name, base->nickname, text);
    case Owner:
        if (base)
            ownerText(names_, *base, text);
        break;
    case System:
        if (base)
            systemName(names_, *base, text);
        break;
    case Price:
        if (entry.good)
            text = format2(marketPrice(entry));
        break;
    case BaseSells: text = baseSells(entry); break;
    case LevelRequired: text = formatFloat("%.0f", entry.level_req); break;
    case ReputationRequired: text = format2(entry.rep_req); break;
    case BaseNickname:
        if (base)
            text = orEmpty(base->nickname);
        break;
    case EquipmentNickname:
        if (entry.good)
            text = orEmpty(entry.good->nickname);
        break;
    }
    return true;
}

double CFLRelBasesLst::sortValue(int column, const MarketGoodRec& entry)
{
    // Text columns have no case and get 0, Base Sells among them.
    switch (column) {
    case Price: return marketPrice(entry);
    case LevelRequired: return entry.level_req;
    case ReputationRequired: return entry.rep_req;
    }
    return 0;
}

bool CFLRelBasesLst::LoadBase(const EquipmentRec* item)
{
    return guarded("CFLGoodsLst::LoadBase", [&] {
        DeleteAllItems();
        if (item) {
            for (const BaseRec& base : store_.bases) {
                // The lookup gives a pointer to the stored entry pointer, hence the double
                // dereference below. It is null when the market lacks the item, and a base without
                // a market is passed over.
                MarketGoodRec* const* entry = base.market ? base.market->lookup(item) : nullptr;
                if (entry && listsMarketEntry(**entry))
                    insertRecord(**entry);
            }
        }
        // Sorts once after all rows are in; with no item the list is simply left empty.
        SortItems();
    });
}

// A ship is sold as its package.
void CFLRelBasesLst::fillFor(const SourceRecord& source)
{
    // Markets are keyed by the package and not by the ship, so looking up the ship itself would
    // find nothing. A ship whose package is null empties the list.
    if (const auto* ship = std::get_if<const ShipRec*>(&source))
        LoadBase((*ship)->package);
    else if (const auto* gun = std::get_if<const GunRec*>(&source))
        LoadBase(*gun);
    else if (const auto* item = std::get_if<const EquipmentRec*>(&source))
        LoadBase(*item);
    else
        DeleteAllItems();
}

const void* CFLRelBasesLst::linkedRecord(std::size_t row) const { return record(row).base; }

std::optional<std::vector<uint32_t>> CFLRelBasesLst::rowInfocards(std::size_t row) const
{
    const BaseRec* base = record(row).base;
    // A row without a base gives nullopt, since there is no record to take ids from.
    return base ? std::optional(baseInfocardIds(*base)) : std::nullopt;
}
