#include "views/commodity_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Commodity", Align::Left, 150),
    floatColumn("Best Buy Price", Align::Right, 100),
    floatColumn("Best Sell Price", Align::Right, 100),
    floatColumn("Profit Margin", Align::Right, 80),
    intColumn("Jumps", Align::Right, 50),
    textColumn("Nickname", Align::Left, 150),
    intColumn("Ids Info", Align::Left, 100),
};

} // namespace

CFLCommodityLst::CFLCommodityLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLCommodityLst")
{
}

bool CFLCommodityLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& commodity = *static_cast<const CommodityRec*>(row);
    switch (column) {
    case 0: return displayName(names_, commodity.ids_name, commodity.nickname, text);
    case 1: case 2: case 3: text = format2(sortNumber(column, row)); break;
    case 4: text = formatInt(commodity.jump_dist); break;
    case 5: text = orEmpty(commodity.nickname); break;
    case 6: text = formatInt(static_cast<int32_t>(commodity.ids_info)); break;
    }
    return true;
}

double CFLCommodityLst::sortNumber(int column, const void* row)
{
    const auto& c = *static_cast<const CommodityRec*>(row);
    switch (column) {
    case 1: return c.best_buy_factor * c.price;
    case 2: return c.best_sell_factor * c.price;
    case 3: return (c.best_sell_factor - c.best_buy_factor) * c.price;
    case 4: return c.jump_dist;
    case 6: return static_cast<int32_t>(c.ids_info);
    }
    return 0;
}

bool CFLCommodityLst::Load()
{
    return guarded("CFLCommodityLst::LoadBase",
                   [&] { fillFrom(store_.commodities, [](const CommodityRec& c) { return c.good_sell_price > 0; }); });
}
