#include "views/goods_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Good", Align::Left, 150),
    textColumn("Type", Align::Left, 80),
    floatColumn("Price", Align::Right, 100),
    textColumn("Base Sells", Align::Left, 65),
    floatColumn("Level Req'd", Align::Right, 50, 1),
    floatColumn("Reputation Req'd", Align::Right, 65),
    textColumn("Params", Align::Left, 180),
    textColumn("Nickname", Align::Left, 150),
};

const char* kindName(uint32_t kind)
{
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
    const auto& package = static_cast<const ShipPackageRec&>(good);
    return package.hull && package.hull->ship ? package.hull->ship->ids_name : 0;
}

} // namespace

CFLGoodsLst::CFLGoodsLst(CGameData& store, INameSource& names) : CFLTableLst(store, names, kColumns, "CFLGoodsLst") {}

bool CFLGoodsLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& entry = *static_cast<const MarketGoodRec*>(row);
    const EquipmentRec* good = entry.good;
    switch (column) {
    case 0:
        if (!good) {
            text.clear();
            return false;
        }
        return displayName(names_, goodNameId(*good), good->nickname, text);
    case 1: text = good ? kindName(good->kind) : ""; break;
    case 2: text = good ? format2(marketPrice(entry)) : ""; break;
    case 3: text = baseSells(entry); break;
    case 4: text = formatFloat("%.0f", entry.level_req); break;
    case 5: text = format2(entry.rep_req); break;
    case 6:
        text.clear();
        for (float value : {entry.level_req, entry.rep_req, entry.stock_min, entry.stock_max, entry.trade_flag,
                            entry.price_modifier}) {
            if (!text.empty())
                text += ' ';
            text += format2(value);
        }
        break;
    case 7: text = good ? orEmpty(good->nickname) : ""; break;
    }
    return true;
}

double CFLGoodsLst::sortNumber(int column, const void* row)
{
    const auto& entry = *static_cast<const MarketGoodRec*>(row);
    switch (column) {
    case 2: return marketPrice(entry);
    case 4: return entry.level_req;
    case 5: return entry.rep_req;
    }
    return 0;
}

bool CFLGoodsLst::LoadBase(const BaseRec* base)
{
    return guarded("CFLGoodsLst::LoadBase", [&] {
        DeleteAllItems();
        if (!base || !base->market)
            return;
        base->market->forEach([&](const EquipmentRec*, MarketGoodRec* entry) {
            if (listsMarketEntry(*entry))
                insertRow(entry);
        });
        SortItems();
    });
}
