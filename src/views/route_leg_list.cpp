#include "views/route_leg_list.h"

#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "views/list_texts.h"
#include "views/trade_routes.h"

#include <cmath>

namespace {

using enum CFLRouteLegLst::Column;

constexpr ColumnDef kColumns[] = {
    intColumn(Step, "Step", Align::Right, 40),
    textColumn(System, "System", Align::Left, 90),
    textColumn(From, "From", Align::Left, 170),
    textColumn(To, "To", Align::Left, 170),
    textColumn(How, "How", Align::Left, 60),
    floatColumn(Distance, "Distance", Align::Right, 80),
    floatColumn(Seconds, "Seconds", Align::Right, 70),
};
static_assert(inColumnOrder(kColumns, CFLRouteLegLst::Seconds));

} // namespace

const char* legKindName(LegKind kind)
{
    switch (kind) {
    case LegKind::Cruise: return "cruise";
    case LegKind::Lane: return "lane";
    case LegKind::Jump: return "jump";
    }
    return "";
}

CFLRouteLegLst::CFLRouteLegLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLRouteLegLst")
{
}

void CFLRouteLegLst::setPlan(std::shared_ptr<const TravelPlan> plan)
{
    DeleteAllItems();
    legs_.clear();
    plan_ = std::move(plan);
}

bool CFLRouteLegLst::showPath(const BaseRec& from, const BaseRec& to, double* seconds, int* jumps)
{
    bool found = false;
    guarded("CFLRouteLegLst::showPath", [&] {
        DeleteAllItems();
        legs_.clear();
        if (!plan_)
            return;
        const auto a = plan_->times->stopOf(&from);
        const auto b = plan_->times->stopOf(&to);
        if (!a || !b || !std::isfinite(plan_->times->seconds(*a, *b)))
            return;
        const auto start = dockPointOf(*plan_->graph, from);
        const auto end = dockPointOf(*plan_->graph, to);
        CTravelGraph::Reach reach;
        plan_->graph->reach(*start, reach);
        for (const TravelLeg& leg : plan_->graph->legs(reach, *start, *end))
            legs_.push_back({static_cast<int>(legs_.size()) + 1, leg});
        for (const RouteLeg& leg : legs_)
            insertRecordAlways(leg);
        SortItems();
        if (seconds)
            *seconds = reach.seconds[*end] + plan_->graph->settings().dock;
        if (jumps)
            *jumps = reach.jumps[*end];
        found = true;
    });
    return found;
}

void CFLRouteLegLst::fillFor(const SourceRecord& source)
{
    const auto* route = std::get_if<const TradeRoute*>(&source);
    if (!route || !*route) {
        DeleteAllItems();
        legs_.clear();
        return;
    }
    showPath(*(*route)->buy->base, *(*route)->sell->base);
}

bool CFLRouteLegLst::columnText(int column, const RouteLeg& row, std::string& text)
{
    const TravelData& data = *plan_->data;
    const StarSystem& system = data.systems[row.leg.system];
    switch (static_cast<Column>(column)) {
    case Step: text = formatInt(row.step); break;
    case System: text = system.nickname; break;
    case From: text = system.objects[row.leg.from].nickname; break;
    case To: text = data.systems[row.leg.toSystem].objects[row.leg.to].nickname; break;
    case How: text = legKindName(row.leg.kind); break;
    case Distance: text = formatFloat("%.0f", row.leg.distance); break;
    case Seconds: text = format2(row.leg.seconds); break;
    }
    return true;
}

double CFLRouteLegLst::sortValue(int column, const RouteLeg& row)
{
    switch (column) {
    case Step: return row.step;
    case Distance: return row.leg.distance;
    case Seconds: return row.leg.seconds;
    }
    return 0;
}
