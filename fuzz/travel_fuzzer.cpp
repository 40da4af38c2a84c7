// The travel data over arbitrary universe and system files, and all that a click builds on it.
// The input is split at each "\n%%\n": the universe file, then the sample install's two system
// files (a part left out is a missing file). The rest of the install is the sample's, whose store
// holds the bases and markets. From the data: the jumps, the plans of two sets of settings with
// their base-to-base times, the routes and their legs as the lists show them, and the maps of the
// universe and of each system with their labels laid out as a fitted view lays them.
#include "loading/tools.h"
#include "maps/label_layout.h"
#include "maps/map_names.h"
#include "maps/map_scene.h"
#include "model/game_data.h"
#include "routes/travel_plan.h"
#include "routes/travel_reader.h"
#include "views/list_sources.h"
#include "views/list_texts.h"
#include "views/route_leg_list.h"
#include "views/route_list.h"
#include "views/table_output.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = "\n%%\n";
const char* const kParts[] = {"DATA/UNIVERSE/Universe.ini", "DATA/UNIVERSE/SYSTEMS/MX01/mx01.ini",
                              "DATA/UNIVERSE/SYSTEMS/MX02/mx02.ini"};

// A copy of the sample install whose universe and system files each input replaces, removed
// when the run ends.
struct Scratch {
    fs::path dir;
    ~Scratch()
    {
        std::error_code error;
        fs::remove_all(dir, error);
    }
};

const fs::path& install()
{
    static const Scratch scratch = [] {
        const fs::path d = fs::temp_directory_path() / ("zedrin-travel-fuzz-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::copy(ZEDRIN_SAMPLE_INSTALL, d, fs::copy_options::recursive);
        return Scratch{d};
    }();
    return scratch.dir;
}

// The lists take a store they only read here.
CGameData& store()
{
    static CGameData* const loaded = [] {
        auto* d = new CGameData;
        CTools tools(*d);
        if (!tools.Load(ZEDRIN_SAMPLE_INSTALL, true))
            __builtin_trap(); // the sample must load
        return d;
    }();
    return *loaded;
}

class CNames : public INameSource {
public:
    bool loadString(uint32_t id, std::string& out) override
    {
        if (id % 3 == 0)
            return false;
        out = "Name " + std::to_string(id);
        return true;
    }
};

void writeParts(std::string_view input)
{
    for (const char* part : kParts) {
        const fs::path path = install() / part;
        if (input.data() == nullptr) {
            fs::remove(path);
            continue;
        }
        const std::size_t end = input.find(kSeparator);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + kSeparator.size());
    }
}

// Labels at the places a fitted view of 1200 by 900 puts their marks.
void layOut(const MapScene& scene)
{
    const MapBounds b = scene.bounds();
    const double width = std::max(b.right - b.left, 1e-9);
    const double height = std::max(b.bottom - b.top, 1e-9);
    const double scale = std::min(1100 / width, 800 / height);
    std::vector<LabelRequest> requests;
    for (const MapMark& mark : scene.marks)
        if (!mark.label.empty())
            requests.push_back({(mark.at.x - b.left) * scale + 50, (mark.at.y - b.top) * scale + 50,
                                7.0 * static_cast<double>(mark.label.size()) + 2, 14, 8, mark.rank, 5});
    placeLabels(requests);
}

void buildOn(const std::shared_ptr<const TravelData>& data, const TravelSettings& settings, CNames& names)
{
    CGameData& shared = store();
    auto table = std::make_shared<RouteTable>();
    table->plan = std::make_shared<const TravelPlan>(data, settings, shared);
    table->routes = tradeRoutes(shared, *table->plan, {});
    CFLRouteLst routes(shared, names);
    routes.Init();
    routes.setTable(table);
    tableOf(routes, 20);

    CFLRouteLegLst legs(shared, names);
    legs.Init();
    legs.setPlan(table->plan);
    std::vector<TravelLeg> path;
    if (!table->routes.empty()) {
        const TradeRoute& first = table->routes.front();
        if (legs.showPath(*first.buy->base, *first.sell->base))
            path = legs.legs();
        tableOf(legs);
    }

    const CMapNames mapNames(shared, names);
    layOut(universeMap(*data, mapNames, path));
    const std::string base = path.empty() ? std::string() : lowerText(orEmpty(table->routes.front().buy->base->nickname));
    for (const StarSystem& system : data->systems)
        if (const auto scene = systemMap(*data, lowerText(system.nickname), mapNames, base, path))
            layOut(*scene);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    store();
    writeParts(std::string_view(reinterpret_cast<const char*>(bytes), size));
    const auto data = std::make_shared<const TravelData>(readTravelData(install().string(), nullptr));
    jumpLinks(*data);
    CNames names;
    buildOn(data, {}, names);
    TravelSettings other;
    other.gatesOnly = true;
    other.includeLocked = true;
    buildOn(data, other, names);
    return 0;
}
