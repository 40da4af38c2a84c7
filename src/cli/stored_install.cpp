#include "cli/stored_install.h"

#include "identity/registry.h"
#include "identity/system_registry.h"

std::string storedInstallDir()
{
    std::string dir = "C:\\Program Files\\Microsoft Games\\Freelancer";
    try {
        const auto registry = korvane::makeSystemRegistry();
        // The browser only opens the game's key; it never creates it.
        registry->openKey("Software\\Microsoft\\Microsoft Games\\Freelancer", false);
        if (auto value = registry->readString("ZedrinIniFiles"))
            dir = value->substr(0, 259); // the setting's buffer holds 260 bytes
        registry->closeKey();
    } catch (const std::exception&) {
        // no key or no value: the default folder
    }
    return dir;
}
