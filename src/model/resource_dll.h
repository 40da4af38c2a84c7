#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CResourceLibrary;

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
    // The opened library, null until a lookup first needs it. Read and set under loadLock; a
    // lookup keeps its own reference, so the library outlives a list that is emptied meanwhile.
    std::shared_ptr<const CResourceLibrary> module;
    // The lowercased file name relative to the game's Exe folder.
    std::string name;
    // Serialises the loading of this entry between the threads that look ids up.
    std::shared_ptr<std::mutex> loadLock = std::make_shared<std::mutex>();
    // Set under loadLock when the library could not be opened: a load looks for it once.
    bool failed = false;
};
