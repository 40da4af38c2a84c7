#include "shell/install_setting.h"

#include "platform/code_page.h"
#include "platform/registry.h"
#include "platform/system_registry.h"

#include <exception>

namespace {

constexpr const char* kGameKey = "Software\\Microsoft\\Microsoft Games\\Freelancer";
constexpr const char* kValueName = "ZedrinIniFiles";

// The program's paths are UTF-8; the registry's narrow strings are in the ANSI code page on
// Windows (a folder the code page cannot name fails as any registry error does).
std::string fromRegistry(const std::string& text)
{
#ifdef _WIN32
    return platform::codePageToUtf8(text, platform::systemAnsiCodePage());
#else
    return text;
#endif
}

std::string toRegistry(const std::string& text)
{
#ifdef _WIN32
    return platform::utf8ToCodePage(text, platform::systemAnsiCodePage());
#else
    return text;
#endif
}

} // namespace

std::string readInstallDir(platform::IRegistry& registry)
{
    std::string dir = kDefaultInstallDir;
    try {
        if (!registry.openKey(kGameKey, false))
            return dir;
        if (auto value = registry.readString(kValueName))
            dir = fromRegistry(value->substr(0, 259)); // the setting's buffer holds 260 bytes
        registry.closeKey();
    } catch (const std::exception&) {
        // no key or no value: the default folder
    }
    return dir;
}

bool writeInstallDir(platform::IRegistry& registry, const std::string& dir)
{
    try {
        if (!registry.openKey(kGameKey, false))
            return false; // the browser never creates the game's key
        registry.writeString(kValueName, toRegistry(dir));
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
