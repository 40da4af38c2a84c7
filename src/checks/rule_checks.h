#pragma once
#include "checks/check_row.h"
#include "checks/collections.h"
#include "checks/install_files.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// What every check reads, and where its rows go.
struct CheckContext {
    CCheckedInstall& install;
    const CCollections& collections;
    // Whether a resource library holds a string of that id.
    std::function<bool(uint32_t)> hasName;
    std::vector<CheckRow>& rows;
};

// A check of the install; the reference table is one of them.
struct RuleCheck {
    const char* name;
    void (*run)(CheckContext& context);
};

// Every check, in the order they run.
std::span<const RuleCheck> ruleChecks();

// The checks of system files (system_checks.cpp).
void checkBaseSystems(CheckContext& context);
void checkUndockedBases(CheckContext& context);
void checkRingLoops(CheckContext& context);
void checkJumps(CheckContext& context);
