/*
 * Shows a travel path between two bases as a table of steps, with sums per system and for the
 * whole path. setPlan must supply the plan first; showPath then asks its graph for the legs,
 * makeRows turns them into rows, and columnText and sortValue serve the cells. Rows hold indices
 * into the plan's systems and objects rather than names, so they have meaning with that plan
 * alone, and placeName and systemName translate them into text.
 */
#include "views/route_leg_list.h"

#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "views/list_sources.h"
#include "views/list_texts.h"
#include "views/trade_routes.h"

#include <cmath>

namespace {

using enum CFLRouteLegLst::Column;

constexpr ColumnDef kColumns[] = {
    intColumn(Step, "Step", Align::Right, 40),
    textColumn(System, "System", Align::Left, 110),
    textColumn(From, "From", Align::Left, 190),
    textColumn(To, "To", Align::Left, 190),
    textColumn(How, "How", Align::Left, 80),
    floatColumn(Distance, "Distance", Align::Right, 80),
    floatColumn(Seconds, "Seconds", Align::Right, 70),
    textColumn(FromNickname, "From Nickname", Align::Left, 150),
    textColumn(ToNickname, "To Nickname", Align::Left, 150),
};
static_assert(inColumnOrder(kColumns, CFLRouteLegLst::ToNickname));

const char* howText(LegRowKind kind)
{
    switch (kind) {
    case LegRowKind::Cruise: return "Cruise";
    case LegRowKind::Lane: return "Trade lane";
    case LegRowKind::Jump: return "Jump";
    case LegRowKind::Dock: return "Dock";
    case LegRowKind::Subtotal: return "Subtotal";
    case LegRowKind::Total: return "Total";
    }
    return "";
}

bool isSum(LegRowKind kind) { return kind == LegRowKind::Subtotal || kind == LegRowKind::Total; }

// A ring's place along its lane, from 1 at the ring no other names as next; 0 when the chain
// breaks off or runs round.
int ringNumber(const StarSystem& system, const SpaceObject& ring)
{
    // Walks back through prevRing and counts the steps: a third ring visits rings 3, 2 and 1 and
    // returns 3. The bound on n ends a chain that loops, since a chain without a loop has no more
    // rings than the system has objects.
    const SpaceObject* at = &ring;
    for (std::size_t n = 1; n <= system.objects.size(); ++n) {
        if (at->prevRing.empty())
            return static_cast<int>(n);
        at = system.find(lowerText(at->prevRing));
        if (!at)
            return 0;
    }
    return 0;
}

} // namespace

const char* legKindName(LegRowKind kind)
{
    switch (kind) {
    case LegRowKind::Cruise: return "cruise";
    case LegRowKind::Lane: return "lane";
    case LegRowKind::Jump: return "jump";
    case LegRowKind::Dock: return "dock";
    case LegRowKind::Subtotal: return "subtotal";
    case LegRowKind::Total: return "total";
    }
    return "";
}

CFLRouteLegLst::CFLRouteLegLst(CGameData& store, INameSource& names)
    : CFLRecordLst(store, names, kColumns, "CFLRouteLegLst")
{
}

// Drops the rows before the records they were made from. plan_ stays, so another path can be shown
// on it.
void CFLRouteLegLst::clearLegs()
{
    DeleteAllItems();
    path_.clear();
    rows_.clear();
}

// Shown rows index into the old plan, so they go before it is replaced.
void CFLRouteLegLst::setPlan(std::shared_ptr<const TravelPlan> plan)
{
    clearLegs();
    plan_ = std::move(plan);
}

// Runs inside guarded, where an early return leaves just the lambda; found is set as the last
// step, so it stays false when a test fails. The old legs are cleared even then.
bool CFLRouteLegLst::showPath(const BaseRec& from, const BaseRec& to, double* seconds, int* jumps)
{
    bool found = false;
    guarded("CFLRouteLegLst::showPath", [&] {
        clearLegs();
        if (!plan_)
            return;
        const auto a = plan_->times->stopOf(&from);
        const auto b = plan_->times->stopOf(&to);
        // An infinite time means that no path joins the stops. These tests come before the dock
        // points are looked up, because both are dereferenced below.
        if (!a || !b || !std::isfinite(plan_->times->seconds(*a, *b)))
            return;
        const auto start = dockPointOf(*plan_->graph, from);
        const auto end = dockPointOf(*plan_->graph, to);
        CTravelGraph::Reach reach;
        plan_->graph->reach(*start, reach);
        path_ = plan_->graph->legs(reach, *start, *end);
        // Kept as a pointer for the dock row's texts, so the base must outlive the rows.
        dockAt_ = &to;
        // All rows are made before the first is inserted, since growing rows_ could move records
        // already handed to the list.
        makeRows(plan_->graph->systemOf(*end), plan_->graph->settings().dock);
        for (const RouteLeg& row : rows_)
            insertRecordAlways(row);
        SortItems();
        if (seconds)
            *seconds = reach.seconds[*end] + plan_->graph->settings().dock;
        if (jumps)
            *jumps = reach.jumps[*end];
        found = true;
    });
    return found;
}

// Goes through path_ once, keeping one pair of sums for the current system and one for the whole
// path. For a cruise of 30 s and a jump of 10 s in one system, then a cruise of 20 s and a dock of
// 5 s in the next, the subtotals are 40 and 25 and the total 65.
void CFLRouteLegLst::makeRows(uint32_t endSystem, double dockSeconds)
{
    auto add = [&](LegRowKind kind, int step, uint32_t system, uint32_t from, uint32_t toSystem, uint32_t to,
                   double distance, double seconds) {
        rows_.push_back({kind, step, static_cast<int>(rows_.size()) + 1, system, from, toSystem, to, distance, seconds});
    };
    // Sums per system only when the path leaves its first.
    const bool perSystem = !path_.empty() && path_.front().system != endSystem;
    int step = 0;
    double systemDistance = 0, systemSeconds = 0, distance = 0, seconds = 0;
    auto closeSystem = [&](uint32_t system) {
        if (perSystem)
            add(LegRowKind::Subtotal, 0, system, 0, system, 0, systemDistance, systemSeconds);
        systemDistance = systemSeconds = 0;
    };
    for (std::size_t i = 0; i < path_.size(); ++i) {
        const TravelLeg& leg = path_[i];
        // A copy, so that path_ keeps the legs as the graph found them for legs().
        TravelLeg ridden = leg;
        // The rings of one lane ridden end to end are one row.
        if (leg.kind == LegKind::Lane) {
            // The next leg must start at the ring where the last one ended, otherwise it gets its
            // own row. Legs from ring 4 to 5 and 5 to 6 become one row from 4 to 6.
            while (i + 1 < path_.size() && path_[i + 1].kind == LegKind::Lane && path_[i + 1].system == leg.system &&
                   path_[i + 1].from == ridden.to) {
                ++i;
                ridden.to = path_[i].to;
                ridden.distance += path_[i].distance;
                ridden.seconds += path_[i].seconds;
            }
        }
        const LegRowKind kind = leg.kind == LegKind::Lane   ? LegRowKind::Lane
                                : leg.kind == LegKind::Jump ? LegRowKind::Jump
                                                            : LegRowKind::Cruise;
        add(kind, ++step, ridden.system, ridden.from, ridden.toSystem, ridden.to, ridden.distance, ridden.seconds);
        systemDistance += ridden.distance;
        systemSeconds += ridden.seconds;
        distance += ridden.distance;
        seconds += ridden.seconds;
        // A jump counts towards the system it leaves, so that system is closed after the jump has
        // been added.
        if (leg.kind == LegKind::Jump)
            closeSystem(leg.system);
    }
    // The zeros for from and to are placeholders, not object indices; columnText takes this row's
    // place from dockAt_.
    add(LegRowKind::Dock, ++step, endSystem, 0, endSystem, 0, 0, dockSeconds);
    systemSeconds += dockSeconds;
    seconds += dockSeconds;
    closeSystem(endSystem);
    add(LegRowKind::Total, 0, endSystem, 0, endSystem, 0, distance, seconds);
}

// A source that is not a route, or a null route, empties the list.
void CFLRouteLegLst::fillFor(const SourceRecord& source)
{
    const auto* route = std::get_if<const TradeRoute*>(&source);
    if (!route || !*route) {
        clearLegs();
        return;
    }
    showPath(*(*route)->buy->base, *(*route)->sell->base);
}

std::string CFLRouteLegLst::systemName(uint32_t system)
{
    const StarSystem& star = plan_->data->systems[system];
    std::string text;
    SystemRec* const* found = store_.systemMap.lookup(lowerText(star.nickname));
    if (!found)
        return star.nickname;
    displayName(names_, (*found)->strid_name, (*found)->nickname, text);
    return text;
}

// The first description that fits wins: jump target, base, ring number, the object's own name, and
// last its nickname in brackets.
std::string CFLRouteLegLst::placeName(uint32_t system, uint32_t object)
{
    const StarSystem& star = plan_->data->systems[system];
    const SpaceObject& place = star.objects[object];
    std::string text;
    if (!place.gotoSystem.empty()) {
        const SolarArchetype* archetype = plan_->data->archetypeOf(place);
        const auto target = plan_->data->systemIndex.find(lowerText(place.gotoSystem));
        // Without a known archetype the object counts as a jump hole.
        return std::string(archetype && archetype->gate ? "Jump gate to " : "Jump hole to ") +
               (target == plan_->data->systemIndex.end() ? place.gotoSystem : systemName(target->second));
    }
    const std::string& base = place.dockWith.empty() ? place.base : place.dockWith;
    if (!base.empty()) {
        BaseRec* const* found = store_.baseMap.lookup(base);
        if (found) {
            displayName(names_, (*found)->strid_name, (*found)->nickname, text);
            return text;
        }
    }
    // A ring whose chain is broken has number 0 and falls through to its own name.
    if (!place.nextRing.empty() || !place.prevRing.empty()) {
        const int number = ringNumber(star, place);
        if (number > 0)
            return "Ring " + std::to_string(number);
    }
    if (place.idsName && names_.loadString(place.idsName, text) && !text.empty())
        return text;
    return "[" + place.nickname + "]";
}

bool CFLRouteLegLst::columnText(int column, const RouteLeg& row, std::string& text)
{
    const TravelData& data = *plan_->data;
    const bool sum = isSum(row.kind);
    const bool dock = row.kind == LegRowKind::Dock;
    text.clear();
    switch (static_cast<Column>(column)) {
    case Step:
        if (!sum)
            text = formatInt(row.step);
        break;
    case System:
        if (row.kind != LegRowKind::Total)
            text = systemName(row.system);
        break;
    case From:
        if (dock)
            displayName(names_, dockAt_->strid_name, dockAt_->nickname, text);
        else if (!sum)
            text = placeName(row.system, row.from);
        break;
    case To:
        if (!sum && !dock)
            text = placeName(row.toSystem, row.to);
        break;
    case How: text = howText(row.kind); break;
    case Distance:
        if (!dock)
            text = formatFloat("%.0f", row.distance);
        break;
    case Seconds: text = format2(row.seconds); break;
    case FromNickname:
        if (dock)
            text = orEmpty(dockAt_->nickname);
        else if (!sum)
            text = data.systems[row.system].objects[row.from].nickname;
        break;
    case ToNickname:
        if (!sum && !dock)
            text = data.systems[row.toSystem].objects[row.to].nickname;
        break;
    }
    return true;
}

// Step sorts by order, since the sums all have step 0 and would otherwise leave their places along
// the path. Columns without a number give 0.
double CFLRouteLegLst::sortValue(int column, const RouteLeg& row)
{
    switch (column) {
    case Step: return row.order;
    case Distance: return row.distance;
    case Seconds: return row.seconds;
    }
    return 0;
}
