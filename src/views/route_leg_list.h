#pragma once
#include "routes/travel_graph.h"
#include "views/table_list.h"

#include <memory>
#include <string>
#include <vector>

struct TravelPlan;

// What a row of a path's legs stands for: a step of the travel (a cruise, the rings of one lane
// ridden end to end, a jump, the dock at the end) or a sum.
enum class LegRowKind { Cruise,
                        Lane,
                        Jump,
                        Dock,
                        Subtotal,
                        Total };

// One row of a path's legs. Places are objects: from in system, to in toSystem (another system
// for a jump only). A subtotal sums its system's rows; the total the whole path.
struct RouteLeg {
    LegRowKind kind;
    int step;  // from 1 along the travel; 0 for a sum
    int order; // the row's place along the path, sums included
    uint32_t system;
    uint32_t from;
    uint32_t toSystem;
    uint32_t to;
    double distance;
    double seconds;
};

// The legs of the route selected above it, or of a path asked for by its two bases, in players'
// words: bases by their names, jump objects by where they lead, lane rings by their place along
// their lane.
class CFLRouteLegLst : public CFLRecordLst<RouteLeg> {
public:
    enum Column : int {
        Step = NameColumn,
        System,
        From,
        To,
        How,
        Distance,
        Seconds,
        FromNickname,
        ToNickname,
    };

    CFLRouteLegLst(CGameData& store, INameSource& names);
    // The plan the routes above were found on (null: none, and no legs).
    void setPlan(std::shared_ptr<const TravelPlan> plan);
    // Shows the shortest path between two bases; false (and no legs) when either is no stop or
    // no path joins them. seconds and jumps, when given, receive its time (dock delay included)
    // and its jumps.
    bool showPath(const BaseRec& from, const BaseRec& to, double* seconds = nullptr, int* jumps = nullptr);
    void fillFor(const SourceRecord& source) override;
    // The path's legs as the graph found them (for drawing it), and the rows shown.
    const std::vector<TravelLeg>& legs() const { return path_; }
    const std::vector<RouteLeg>& rows() const { return rows_; }
    // The texts of a row's place, system and kind in players' words.
    std::string placeName(uint32_t system, uint32_t object);
    std::string systemName(uint32_t system);

protected:
    bool columnText(int column, const RouteLeg& row, std::string& text) override;
    double sortValue(int column, const RouteLeg& row) override;

private:
    void clearLegs();
    // The rows of path_, then the dock at the base in endSystem and the sums.
    void makeRows(uint32_t endSystem, double dockSeconds);

    std::shared_ptr<const TravelPlan> plan_;
    std::vector<TravelLeg> path_;
    std::vector<RouteLeg> rows_;
    const BaseRec* dockAt_ = nullptr;
};

// "cruise", "lane", "jump", "dock", "subtotal" or "total".
const char* legKindName(LegRowKind kind);
