// Times, in one process and round after round, the INI load of an install against what the trade
// routes add: reading the travel data, every base-to-base time, and the whole routes table.
//   routes-timing INSTALL [ROUNDS]
#include "loading/tools.h"
#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "routes/travel_reader.h"
#include "views/trade_routes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds, as duration<double> counts them by default; the steady clock is not moved by changes to
// the system time.
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Sorts its own copy, so the caller's samples keep their order. Needs at least one value; with 5
// it takes index 2, the middle, and with 4 also index 2, the higher of the middle two.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: routes-timing INSTALL [ROUNDS]\n");
        return 2;
    }
    // atoi gives 0 for text that is no number; raising that to 1 keeps the medians from getting an
    // empty list.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<double> load, read, times, table;
    std::size_t stops = 0, routes = 0;
    for (int round = 0; round < rounds; ++round) {
        // A new store each round, so that every load starts from the same empty state.
        CGameData store;
        CTools tools(store);
        auto start = Clock::now();
        tools.Load(argv[1], true);
        load.push_back(since(start));

        start = Clock::now();
        // Reads from the install's path, not from the store filled above. The plan below takes the
        // data as a shared pointer.
        auto data = std::make_shared<const TravelData>(readTravelData(argv[1], nullptr));
        read.push_back(since(start));

        start = Clock::now();
        const TravelPlan plan(data, TravelSettings{}, store);
        times.push_back(since(start));

        start = Clock::now();
        // The table is held in found until after the clock is read, so freeing it is not part of
        // the time.
        const std::vector<TradeRoute> found = tradeRoutes(store, plan, RouteFilter{});
        table.push_back(since(start));
        // Overwritten each round: the counts printed are the last round's, while the times are
        // medians.
        stops = plan.times->stopCount();
        routes = found.size();
    }
    std::printf("%zu stops, %zu routes; medians of %d rounds, seconds:\n", stops, routes, rounds);
    std::printf("  ini load        %.3f\n", median(load));
    std::printf("  travel data     %.3f\n", median(read));
    std::printf("  all base times  %.3f\n", median(times));
    std::printf("  routes table    %.3f\n", median(table));
    // The sum of the three medians, not the median of each round's sum: 0.1, 0.2 and 0.3 s against
    // a load of 1.2 s print 0.600 and 0.50.
    std::printf("  routes in all   %.3f (%.2f of the ini load)\n", median(read) + median(times) + median(table),
                (median(read) + median(times) + median(table)) / median(load));
    return 0;
}
