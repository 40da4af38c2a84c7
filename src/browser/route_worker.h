#pragma once
#include "browser/route_bar.h"
#include "views/route_list.h"

#include <QObject>

#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>

class CGameData;
class CJobRunner;
class IMessageSink;
struct TravelData;

// Works out the trade routes off the window's thread: the travel data is read from the install
// the first time (and again after a reload), then the times and the routes for each request. A
// newer request replaces an older one, whose table never arrives. Called on the window's thread.
class CRouteWorker : public QObject {
    Q_OBJECT
public:
    CRouteWorker(const CGameData& store, std::shared_mutex& gate, CJobRunner& jobs, IMessageSink& sink,
                 std::function<std::string()> installDir);

    void compute(const RouteRequest& request);
    // The install was loaded again: its travel data is read again at the next request.
    void invalidate();

signals:
    void tableReady(std::shared_ptr<const RouteTable> table);

private:
    const CGameData& store_;
    std::shared_mutex& gate_;
    CJobRunner& jobs_;
    IMessageSink& sink_;
    std::function<std::string()> installDir_;
    // Read once per load; only the running job writes it before it is published.
    std::shared_ptr<const TravelData> data_;
};
