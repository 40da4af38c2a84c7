#include "shell/install_setting.h"

#include "identity/registry.h"
#include "identity/system_registry.h"

#include <exception>

namespace {

constexpr const char* kGameKey = "Software\\Microsoft\\Microsoft Games\\Freelancer";
constexpr const char* kValueName = "ZedrinIniFiles";

} // namespace

std::string readInstallDir(korvane::IRegistry& registry)
{
    std::string dir = kDefaultInstallDir;
    try {
        registry.openKey(kGameKey, false);
        if (auto value = registry.readString(kValueName))
            dir = value->substr(0, 259); // the setting's buffer holds 260 bytes
        registry.closeKey();
    } catch (const std::exception&) {
        // no key or no value: the default folder
    }
    return dir;
}

bool writeInstallDir(korvane::IRegistry& registry, const std::string& dir)
{
    try {
        registry.openKey(kGameKey, false);
        registry.writeString(kValueName, dir);
        registry.closeKey();
        return true;
    } catch (const std::exception&) {
        return false; // the folder is used for this run only
    }
}

std::string storedInstallDir()
{
    try {
        return readInstallDir(*korvane::makeSystemRegistry());
    } catch (const std::exception&) {
        return kDefaultInstallDir;
    }
}

bool storeInstallDir(const std::string& dir)
{
    try {
        return writeInstallDir(*korvane::makeSystemRegistry(), dir);
    } catch (const std::exception&) {
        return false;
    }
}
