/*
 * Answers the commands about getting around: the jump links between systems, the path between two
 * bases, and the trade routes. The jump table comes straight from the travel data, while the other
 * two join that data with the store in a TravelPlan and let a list control work out the cell
 * texts. Names from the command line are checked against the store first, so an unknown one ends
 * with a message and ExitNoRecord before a plan is built. Results go to out and complaints to err.
 */
#include "cli/commands.h"

#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "views/list_texts.h"
#include "views/route_leg_list.h"
#include "views/route_list.h"
#include "views/table_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Lowercases the key before the lookup, so capitals typed by the user do not matter. Returns null
// for an unknown base; callers must test for it.
BaseRec* baseNamed(const CGameData& store, const std::string& key)
{
    BaseRec* const* found = store.baseMap.lookup(lowerText(key));
    return found ? *found : nullptr;
}

// The hold of --ship, else --hold, else 100; nothing (with a message) for a ship that is none.
std::optional<int64_t> holdOf(const CGameData& store, const CliOptions& options, std::ostream& err)
{
    if (!options.ship)
        return options.hold.value_or(100);
    EquipmentRec* const* found = store.goods.lookup(lowerText(*options.ship));
    // The goods map holds every kind of equipment, so the kind must be tested before the cast to
    // ShipRec below.
    if (!found || (*found)->kind != KIND_SHIP) {
        err << "zedrin-cli: " << *options.ship << " names no ship\n";
        return std::nullopt;
    }
    // A negative hold in the ship's record counts as 0, so -5 gives 0 and the route search gets no
    // negative capacity from a ship.
    return std::max<int64_t>(static_cast<const ShipRec*>(*found)->hold_size, 0);
}

// Whether --commodity, --from and --to name what they stand for; a message for the first that does not.
bool routeNamesExist(const CGameData& store, const CliOptions& options, std::ostream& err)
{
    // As with ships, finding the name is not enough: a gun's nickname is in the same map and must
    // not pass as a commodity.
    if (options.commodity) {
        EquipmentRec* const* found = store.goods.lookup(lowerText(*options.commodity));
        if (!found || (*found)->kind != KIND_COMMODITY) {
            err << "zedrin-cli: " << *options.commodity << " names no commodity\n";
            return false;
        }
    }
    // The list holds pointers to the options, so no string is copied. The first star gives the
    // optional, the second its text.
    for (const std::optional<std::string>* base : {&options.from, &options.to}) {
        if (*base && !baseNamed(store, **base)) {
            err << "zedrin-cli: " << **base << " names no base\n";
            return false;
        }
    }
    return true;
}

// The legs as the list shows them, each with its kind; a sum has no step, no places and no
// nicknames.
void writeTravelJson(std::ostream& out, CFLRouteLegLst& legs, const BaseRec& from, const BaseRec& to, double seconds,
                     int jumps)
{
    out << "{\"from\": ";
    writeJsonString(out, from.nickname ? from.nickname : "");
    out << ", \"to\": ";
    writeJsonString(out, to.nickname ? to.nickname : "");
    out << ", \"seconds\": " << format2(seconds) << ", \"jumps\": " << jumps << ", \"legs\": [";
    std::string text;
    // Writes one cell by the list's own column text, reusing a single buffer. An empty cell
    // becomes null, so a reader can tell it from a text.
    auto field = [&](const RouteLeg& row, const char* key, int column) {
        legs.GetColumnText(column, &row, text);
        out << ", \"" << key << "\": ";
        if (text.empty())
            out << "null";
        else
            writeJsonString(out, text);
    };
    for (const RouteLeg& row : legs.rows()) {
        // The separator depends on the row's order number, not on a counter: order 1 writes none
        // and order 2 writes a comma. The rows must therefore come with order 1 first.
        out << (row.order > 1 ? ", " : "") << "{\"step\": ";
        if (row.step > 0)
            out << row.step;
        else
            out << "null";
        out << ", \"kind\": \"" << legKindName(row.kind) << '"';
        field(row, "system", CFLRouteLegLst::System);
        field(row, "from", CFLRouteLegLst::From);
        field(row, "to", CFLRouteLegLst::To);
        field(row, "from_nickname", CFLRouteLegLst::FromNickname);
        field(row, "to_nickname", CFLRouteLegLst::ToNickname);
        out << ", \"distance\": " << format2(row.distance) << ", \"seconds\": " << format2(row.seconds) << '}';
    }
    out << "]}\n";
}

} // namespace

// Each link holds indexes: one into the systems, and one into the objects of that system, for
// either end. An object index means nothing without its own system.
int runJumps(const TravelData& data, const CliOptions& options, std::ostream& out)
{
    ListTable table;
    table.columns = {"System", "Object", "To System", "To Object", "Kind", "Locked"};
    for (const JumpLink& link : jumpLinks(data)) {
        const StarSystem& system = data.systems[link.system];
        const StarSystem& target = data.systems[link.toSystem];
        table.rows.push_back({system.nickname, system.objects[link.object].nickname, target.nickname,
                              target.objects[link.toObject].nickname, link.gate ? "gate" : "hole",
                              link.locked ? "yes" : "no"});
    }
    writeTable(out, "jumps", table, options.format);
    return ExitOk;
}

int runTravel(CGameData& store, INameSource& names, const std::shared_ptr<const TravelData>& data,
              const CliOptions& options, std::ostream& out, std::ostream& err)
{
    const BaseRec* from = baseNamed(store, options.args[0]);
    const BaseRec* to = baseNamed(store, options.args[1]);
    if (!from || !to) {
        // When both names are unknown, the first argument is the one reported.
        err << "zedrin-cli: " << (from ? options.args[1] : options.args[0]) << " names no base\n";
        return ExitNoRecord;
    }
    // Shared because the list gets the plan as well, while the failure branch below still asks it
    // for stops.
    auto plan = std::make_shared<const TravelPlan>(data, options.travel, store);
    CFLRouteLegLst legs(store, names);
    legs.Init();
    legs.setPlan(plan);
    double seconds = 0;
    int jumps = 0;
    if (!legs.showPath(*from, *to, &seconds, &jumps)) {
        // Tells two failures apart: both bases have a stop but nothing connects them, or one has
        // no stop at all. If neither has one, the first argument is named.
        const bool stops = plan->times->stopOf(from) && plan->times->stopOf(to);
        err << "zedrin-cli: " << (stops ? "no path joins " + options.args[0] + " and " + options.args[1] : (plan->times->stopOf(from) ? options.args[1] : options.args[0]) + " has no dock point")
            << '\n';
        return ExitNoRecord;
    }
    // JSON gets a form of its own here, with the totals and a kind for each leg, which the plain
    // table does not carry.
    if (options.format == CliOptions::Format::Json)
        writeTravelJson(out, legs, *from, *to, seconds, jumps);
    else
        writeTable(out, "travel", tableOf(legs), options.format);
    return ExitOk;
}

// Takes the data pointer by value so that it can be moved into the plan; data must not be used
// after that.
int runRoutes(CGameData& store, INameSource& names, std::shared_ptr<const TravelData> data,
              const CliOptions& options, std::ostream& out, std::ostream& err)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    const std::optional<int64_t> hold = holdOf(store, options, err);
    // The hold is worked out first, so a wrong ship is reported before a wrong commodity or base,
    // and one message is given per run.
    if (!hold || !routeNamesExist(store, options, err))
        return ExitNoRecord;
    RouteFilter filter;
    filter.hold = *hold;
    // The names are lowercased as they were for the lookups in routeNamesExist, so the filter has
    // the same form that was found there.
    filter.commodity = lowerText(options.commodity.value_or(""));
    filter.from = lowerText(options.from.value_or(""));
    filter.to = lowerText(options.to.value_or(""));
    auto table = std::make_shared<RouteTable>();
    table->plan = std::make_shared<const TravelPlan>(std::move(data), options.travel, store);
    table->routes = tradeRoutes(store, *table->plan, filter, nullptr, &table->tooMany);
    // These commodities are warned about on err, and the command still lists the routes it has.
    for (const CommodityRec* commodity : table->tooMany)
        err << "zedrin-cli: " << tooManyUnitsText(*commodity) << '\n';
    CFLRouteLst list(store, names);
    list.Init();
    if (options.sortGiven) {
        // The number of columns is known once the list exists, so the check waits until here.
        // Columns count from 0: with 10 columns, 9 is the last one accepted.
        if (options.sortColumn >= list.columnCount()) {
            err << "zedrin-cli: --sort " << options.sortColumn << ": routes has " << list.columnCount() << " columns\n";
            return ExitUsage;
        }
        list.setSortOrder(options.sortColumn, !options.sortDescending);
    }
    list.setTable(table);
    // Without a limit SIZE_MAX stands for all rows. The minimum is taken before the cast because
    // size_t may have 32 bits: 5000000000 would otherwise wrap to 705032704 instead of stopping at
    // 4294967295.
    writeList(out, "routes", list, options.format,
              options.top ? static_cast<std::size_t>(std::min<uint64_t>(*options.top, SIZE_MAX)) : SIZE_MAX);
    return ExitOk;
}
