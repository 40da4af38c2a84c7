#include "views/rel_bases_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

constexpr ColumnDef kColumns[] = {
    textColumn("Base", Align::Left, 150),
    textColumn("Owner - Faction*", Align::Left, 220),
    textColumn("System", Align::Left, 130),
    floatColumn("Price", Align::Right, 100),
    textColumn("Base Sells", Align::Left, 65),
    floatColumn("Level Req'd", Align::Right, 50),
    floatColumn("Reputation Req'd", Align::Right, 75),
    textColumn("Base Nickname", Align::Left, 150),
    textColumn("Equipment Nickname", Align::Left, 150),
};

} // namespace

CFLRelBasesLst::CFLRelBasesLst(CGameData& store, INameSource& names)
    : CFLTableLst(store, names, kColumns, "CFLRelBasesLst")
{
}

bool CFLRelBasesLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& entry = *static_cast<const MarketGoodRec*>(row);
    const BaseRec* base = entry.base;
    text.clear();
    switch (column) {
    case 0: return base && displayName(names_, base->strid_name, base->nickname, text);
    case 1: if (base) ownerText(names_, *base, text); break;
    case 2: if (base) systemName(names_, *base, text); break;
    case 3: if (entry.good) text = format2(marketPrice(entry)); break;
    case 4: text = baseSells(entry); break;
    case 5: text = formatFloat("%.0f", entry.level_req); break;
    case 6: text = format2(entry.rep_req); break;
    case 7: if (base) text = orEmpty(base->nickname); break;
    case 8: if (entry.good) text = orEmpty(entry.good->nickname); break;
    }
    return true;
}

double CFLRelBasesLst::sortNumber(int column, const void* row)
{
    const auto& entry = *static_cast<const MarketGoodRec*>(row);
    switch (column) {
    case 3: return marketPrice(entry);
    case 5: return entry.level_req;
    case 6: return entry.rep_req;
    }
    return 0;
}

bool CFLRelBasesLst::LoadBase(const EquipmentRec* item)
{
    return guarded("CFLGoodsLst::LoadBase", [&] {
        DeleteAllItems();
        if (item) {
            for (const BaseRec& base : store_.bases) {
                MarketGoodRec* const* entry = base.market ? base.market->lookup(item) : nullptr;
                if (entry && listsMarketEntry(**entry))
                    insertRow(*entry);
            }
        }
        SortItems();
    });
}
