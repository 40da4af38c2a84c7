#pragma once
#include "checks/check_row.h"

#include <atomic>
#include <string>
#include <vector>

class IMessageSink;

// Reads the install at installDir as the game would (freelancer.ini's lists, the universe and
// every system file, the asteroid and nebula files systems name, the mission files read by fixed
// path; text or binary, found ignoring case) and checks every reference between them: one row per
// problem, by file in reading order and by line. Status texts go to sink (may be null); a file
// that cannot be read is a row, never a message. Stops early, with part of the rows, once cancel
// is set.
std::vector<CheckRow> checkInstall(const std::string& installDir, IMessageSink* sink,
                                   const std::atomic<bool>* cancel = nullptr);

// Whether any row is an error.
bool anyError(const std::vector<CheckRow>& rows);
