#pragma once
#include "browser/route_bar.h"
#include "views/route_list.h"

#include <QObject>

#include <memory>
#include <optional>
#include <shared_mutex>

class CGameData;
class CJobRunner;
class CTravelSource;
struct TravelData;

// Works out the trade routes off the window's thread, over the travel data of the install (asked
// of the travel source the first time): the times and the routes for each request. A newer
// request replaces an older one, whose table never arrives. Called on the window's thread.
class CRouteWorker : public QObject {
    Q_OBJECT
public:
    CRouteWorker(const CGameData& store, std::shared_mutex& gate, CJobRunner& jobs, CTravelSource& travel);

    void compute(const RouteRequest& request);
    // The install was loaded again: a request waiting for the travel data or being worked out goes.
    void invalidate();

signals:
    void tableReady(std::shared_ptr<const RouteTable> table);
    // What the routes' work says, for the status bar of the Trade Routes tab alone.
    void statusChanged(const QString& text);

private:
    void start(const RouteRequest& request, std::shared_ptr<const TravelData> data);

    const CGameData& store_;
    std::shared_mutex& gate_;
    CJobRunner& jobs_;
    CTravelSource& travel_;
    std::optional<RouteRequest> waiting_; // for the travel data
};
