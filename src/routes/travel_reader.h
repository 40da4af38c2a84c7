#pragma once
#include "routes/travel_data.h"

#include <atomic>
#include <string>

class IMessageSink;

// Reads what the travel needs from the install at installDir, text or binary files alike, each
// resolved ignoring case as the loader does: freelancer.ini's data path, universe, solar and
// equipment files and its initial world, the universe's systems and their files. Status texts
// and the names of files that cannot be read go to sink (may be null). Stops early, with part
// of the data, once cancel is set.
TravelData readTravelData(const std::string& installDir, IMessageSink* sink, const std::atomic<bool>* cancel = nullptr);
