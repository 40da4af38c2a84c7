#include "identity/system_registry.h"

#ifdef _WIN32
#include "identity/windows_registry.h"
#else
#include "identity/wine_prefix.h"
#include "identity/wine_registry.h"
#endif

namespace korvane {

std::unique_ptr<IRegistry> makeSystemRegistry()
{
#ifdef _WIN32
    return std::make_unique<WindowsRegistry>();
#else
    return std::make_unique<WineRegistry>(winePrefix());
#endif
}

} // namespace korvane
