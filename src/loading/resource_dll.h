#pragma once
#include <cstdint>
#include <string>

// One resource library of freelancer.ini's [Resources] list, in file order: resource id n >> 16
// selects entry n - 1.
struct ResourceDll {
    enum : uint32_t {
        KindNone = 0,
        KindEquipmentNames = 1,
        KindShipNames = 2,
        KindNames = 3,
        NonStandard = 4096,
    };
    uint32_t flags = 0;
    // The opened library, null until a lookup first needs it.
    const void* module = nullptr;
    // The lowercased file name relative to the game's Exe folder.
    std::string name;
};
