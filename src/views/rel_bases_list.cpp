#include "views/rel_bases_list.h"

#include "model/game_data.h"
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
static_assert(inColumnOrder(kColumns, CFLRelBasesLst::EquipmentNickname));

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
    switch (static_cast<Column>(column)) {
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

double CFLRelBasesLst::sortNumber(int column, const void* row)
{
    const auto& entry = *static_cast<const MarketGoodRec*>(row);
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
                MarketGoodRec* const* entry = base.market ? base.market->lookup(item) : nullptr;
                if (entry && listsMarketEntry(**entry))
                    insertRow(*entry);
            }
        }
        SortItems();
    });
}
