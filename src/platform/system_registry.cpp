/*
 * Chooses the registry backend when compiled, so that callers own a plain IRegistry and need no
 * platform checks.
 */
#include "platform/system_registry.h"

#ifdef _WIN32
#include "platform/windows_registry.h"
#else
#include "platform/wine_prefix.h"
#include "platform/wine_registry.h"
#endif

namespace platform {

std::unique_ptr<IRegistry> makeSystemRegistry()
{
#ifdef _WIN32
    return std::make_unique<WindowsRegistry>();
#else
    return std::make_unique<WineRegistry>(winePrefix());
#endif
}

} // namespace platform
