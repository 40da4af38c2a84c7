/*
 * Shows what one base trades, one row for each market entry that listsMarketEntry accepts. fillFor
 * takes the base from the selection and LoadBase rebuilds the rows from its market. Much of the
 * code deals with ship packages: they are goods of the market, but their name, link and infocards
 * are those of the ship reached through the package's hull. An entry may have no good, so cells,
 * links and infocards test for that before reading it.
 */
#include "views/goods_list.h"

#include "model/game_data.h"
#include "views/infocard_ids.h"
#include "views/list_texts.h"

namespace {

using enum CFLGoodsLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Good", Align::Left, 150),
    textColumn(Type, "Type", Align::Left, 80),
    floatColumn(Price, "Price", Align::Right, 100),
    textColumn(BaseSells, "Base Sells", Align::Left, 65),
    floatColumn(LevelRequired, "Level Req'd", Align::Right, 50, 1),
    floatColumn(ReputationRequired, "Reputation Req'd", Align::Right, 65),
    textColumn(Params, "Params", Align::Left, 180),
    textColumn(Nickname, "Nickname", Align::Left, 150),
};
static_assert(inColumnOrder(kColumns, CFLGoodsLst::Nickname));

const char* kindName(uint32_t kind)
{
    // Kinds are compared as whole values, and one not named here gives an empty string rather than
    // null, so the result can be assigned to a std::string.
    switch (kind) {
    case KIND_COMMODITY: return "commodity";
    case KIND_GUN: return "gun";
    case KIND_SHIELD: return "shield";
    case KIND_MUNITION: return "munition";
    case KIND_MINE: return "mine";
    case KIND_MINE_DROPPER: return "mine dropper";
    case KIND_THRUSTER: return "thruster";
    case KIND_SHIP_PACKAGE: return "ship";
    }
    return "";
}

// A ship package is listed under the name of the ship it delivers.
uint32_t goodNameId(const EquipmentRec& good)
{
    if (good.kind != KIND_SHIP_PACKAGE)
        return good.ids_name;
    // The cast is valid only because the kind was checked above. Either link to the ship may be
    // null, and the name id is then 0.
    const auto& package = static_cast<const ShipPackageRec&>(good);
    return package.hull && package.hull->ship ? package.hull->ship->ids_name : 0;
}

} // namespace

CFLGoodsLst::CFLGoodsLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLGoodsLst") {}

bool CFLGoodsLst::columnText(int column, const MarketGoodRec& entry, std::string& text)
{
    const EquipmentRec* good = entry.good;
    switch (static_cast<Column>(column)) {
    case Name:
        // An entry without a good has no name: the text is emptied and the result is false, while
        // the other columns return true with an empty or numeric text.
        if (!good) {
            text.clear();
            return false;
        }
        return displayName(names_, goodNameId(*good), good->nickname, text);
    case Type: text = good ? kindName(good->kind) : ""; break;
    case Price: text = good ? format2(marketPrice(entry)) : ""; break;
    case BaseSells: text = baseSells(entry); break;
    // Shown without decimals, so 12.0 reads "12"; sortValue still uses the full number.
    case LevelRequired: text = formatFloat("%.0f", entry.level_req); break;
    case ReputationRequired: text = format2(entry.rep_req); break;
    case Params:
        text.clear();
        // The order of the values is the order in the cell. Six numbers are joined by single
        // spaces, and the test for empty text keeps a space from leading.
        for (float value : {entry.level_req, entry.rep_req, entry.stock_min, entry.stock_max, entry.trade_flag,
                            entry.price_modifier}) {
            if (!text.empty())
                text += ' ';
            text += format2(value);
        }
        break;
    case Nickname: text = good ? orEmpty(good->nickname) : ""; break;
    }
    return true;
}

double CFLGoodsLst::sortValue(int column, const MarketGoodRec& entry)
{
    switch (column) {
    case Price: return marketPrice(entry);
    case LevelRequired: return entry.level_req;
    case ReputationRequired: return entry.rep_req;
    }
    return 0;
}

bool CFLGoodsLst::LoadBase(const BaseRec* base)
{
    return guarded("CFLGoodsLst::LoadBase", [&] {
        DeleteAllItems();
        // This leaves only the lambda, so guarded still returns true; the rows are already gone by
        // now.
        if (!base || !base->market)
            return;
        base->market->forEach([&](const EquipmentRec*, MarketGoodRec* entry) {
            if (listsMarketEntry(*entry))
                insertRecord(*entry);
        });
        // Sorting waits until the last entry is in, so it runs once per fill.
        SortItems();
    });
}

void CFLGoodsLst::fillFor(const SourceRecord& source)
{
    const auto* base = std::get_if<const BaseRec*>(&source);
    LoadBase(base ? *base : nullptr);
}

// A ship package opens the ship it delivers.
const void* CFLGoodsLst::linkedRecord(std::size_t row) const
{
    const EquipmentRec* good = record(row).good;
    // Other goods are their own link, and a missing good gives null. A package without a hull also
    // gives null, not the package itself.
    if (!good || good->kind != KIND_SHIP_PACKAGE)
        return good;
    const auto& package = static_cast<const ShipPackageRec&>(*good);
    return package.hull ? package.hull->ship : nullptr;
}

std::optional<std::vector<uint32_t>> CFLGoodsLst::rowInfocards(std::size_t row) const
{
    const EquipmentRec* good = record(row).good;
    // A row with a good has a value even if its id list is empty, as for a package that leads to
    // no ship.
    return good ? std::optional(marketGoodInfocardIds(*good)) : std::nullopt;
}
