#pragma once
#include <QObject>

#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>

class CJobRunner;
class IMessageSink;
struct TravelData;

// The install's travel data (systems, objects, jumps), read off the window's thread once per
// load the first time someone asks, and shared by the trade routes and the map. Called on the
// window's thread.
class CTravelSource : public QObject {
    Q_OBJECT
public:
    CTravelSource(std::shared_mutex& gate, CJobRunner& jobs, IMessageSink& sink, std::function<std::string()> installDir);

    // The data of the install in use; null until it is read.
    const std::shared_ptr<const TravelData>& data() const { return data_; }
    // Starts reading the data unless it is read or being read; ready follows once it is there.
    void request();
    // The install is loaded again: the data goes, and a read under way is dropped.
    void invalidate();

signals:
    void ready(std::shared_ptr<const TravelData> data);

private:
    std::shared_mutex& gate_;
    CJobRunner& jobs_;
    IMessageSink& sink_;
    std::function<std::string()> installDir_;
    std::shared_ptr<const TravelData> data_;
    bool reading_ = false;
};
