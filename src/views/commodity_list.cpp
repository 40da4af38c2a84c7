/*
 * Lists commodities from the store, one row for each that passes the filter in Load. The text and
 * the sort number of a cell are both worked out from the record on request, with nothing cached
 * here. The price columns take their text from sortValue, so both come from one formula.
 */
#include "views/commodity_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLCommodityLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Commodity", Align::Left, 150),
    floatColumn(BestBuyPrice, "Best Buy Price", Align::Right, 100),
    floatColumn(BestSellPrice, "Best Sell Price", Align::Right, 100),
    floatColumn(ProfitMargin, "Profit Margin", Align::Right, 80),
    intColumn(Jumps, "Jumps", Align::Right, 50),
    textColumn(Nickname, "Nickname", Align::Left, 150),
    intColumn(IdsInfo, "Ids Info", Align::Left, 100),
};
static_assert(inColumnOrder(kColumns, CFLCommodityLst::IdsInfo));

} // namespace

CFLCommodityLst::CFLCommodityLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLCommodityLst")
{
}

bool CFLCommodityLst::columnText(int column, const CommodityRec& commodity, std::string& text)
{
    switch (static_cast<Column>(column)) {
    case Name: return displayName(names_, commodity.ids_name, commodity.nickname, text);
    case BestBuyPrice:
    case BestSellPrice:
    case ProfitMargin: text = format2(sortValue(column, commodity)); break;
    case Jumps: text = formatInt(commodity.jump_dist); break;
    case Nickname: text = orEmpty(commodity.nickname); break;
    // The id is read as signed here and in sortValue alike, so 4294967295 shows as -1 and also
    // sorts as -1.
    case IdsInfo: text = formatInt(static_cast<int32_t>(commodity.ids_info)); break;
    }
    return true;
}

double CFLCommodityLst::sortValue(int column, const CommodityRec& c)
{
    switch (column) {
    case BestBuyPrice: return c.best_buy_factor * c.price;
    case BestSellPrice: return c.best_sell_factor * c.price;
    // With price 100 and factors 0.8 to buy and 1.5 to sell, the three columns give 80, 150 and
    // 70.
    case ProfitMargin: return (c.best_sell_factor - c.best_buy_factor) * c.price;
    case Jumps: return c.jump_dist;
    case IdsInfo: return static_cast<int32_t>(c.ids_info);
    }
    // Name and Nickname have no number and end here.
    return 0;
}

bool CFLCommodityLst::Load()
{
    // A sell price of exactly 0 keeps a commodity out.
    return guarded("CFLCommodityLst::LoadBase",
                   [&] { fillFrom(store_.commodities, [](const CommodityRec& c) { return c.good_sell_price > 0; }); });
}
