#include "shell/install_setting.h"

#include "platform/registry.h"
#include "platform/system_registry.h"

#include <exception>

namespace {

constexpr const char* kGameKey = "Software\\Microsoft\\Microsoft Games\\Freelancer";
constexpr const char* kValueName = "ZedrinIniFiles";

} // namespace

std::string readInstallDir(platform::IRegistry& registry)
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

bool writeInstallDir(platform::IRegistry& registry, const std::string& dir)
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
        return readInstallDir(*platform::makeSystemRegistry());
    } catch (const std::exception&) {
        return kDefaultInstallDir;
    }
}

bool storeInstallDir(const std::string& dir)
{
    try {
        return writeInstallDir(*platform::makeSystemRegistry(), dir);
    } catch (const std::exception&) {
        return false;
    }
}
