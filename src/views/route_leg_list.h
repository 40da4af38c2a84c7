#pragma once
#include "routes/travel_graph.h"
#include "views/table_list.h"

#include <memory>
#include <vector>

struct TravelPlan;

// One leg of a path, numbered from 1.
struct RouteLeg {
    int step;
    TravelLeg leg;
};

// The legs of the route selected above it, or of a path asked for by its two bases.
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
    };

    CFLRouteLegLst(CGameData& store, INameSource& names);
    // The plan the routes above were found on (null: none, and no legs).
    void setPlan(std::shared_ptr<const TravelPlan> plan);
    // Shows the shortest path between two bases; false (and no legs) when either is no stop or
    // no path joins them. seconds and jumps, when given, receive its time (dock delay included)
    // and its jumps.
    bool showPath(const BaseRec& from, const BaseRec& to, double* seconds = nullptr, int* jumps = nullptr);
    void fillFor(const SourceRecord& source) override;
    const std::vector<RouteLeg>& legs() const { return legs_; }

protected:
    bool columnText(int column, const RouteLeg& row, std::string& text) override;
    double sortValue(int column, const RouteLeg& row) override;

private:
    std::shared_ptr<const TravelPlan> plan_;
    std::vector<RouteLeg> legs_;
};

// "cruise", "lane" or "jump".
const char* legKindName(LegKind kind);
