/*
 * Keeps one key below HKEY_CURRENT_USER open in key_ and reads and writes its string values.
 * openKey must succeed first: without a handle, readString and writeString throw RegistryError. A
 * missing key or value comes back as false or nullopt, while other failed calls go through fail,
 * which puts the status number into the exception.
 */
#include "platform/windows_registry.h"

#ifdef _WIN32
#include <string>

namespace platform {

namespace {

[[noreturn]] void fail(LSTATUS status, const std::string& what)
{
    throw RegistryError(what + " (error " + std::to_string(status) + ")");
}

} // namespace

WindowsRegistry::~WindowsRegistry()
{
    if (key_)
        RegCloseKey(key_);
}

bool WindowsRegistry::openKey(std::string_view path, bool create)
{
    closeKey();
    const std::string name(path);
    const LSTATUS status =
        create ? RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr)
               : RegOpenKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, KEY_READ | KEY_WRITE, &key_);
    if (status == ERROR_SUCCESS)
        return true;
    // Null means no key is open, so a later read or write throws and the destructor has nothing to
    // close.
    key_ = nullptr;
    if (!create && status == ERROR_FILE_NOT_FOUND)
        return false;
    fail(status, "cannot open key " + name);
}

std::optional<std::string> WindowsRegistry::readString(std::string_view name)
{
    if (!key_)
        throw RegistryError("no key is open");
    const std::string valueName(name);
    // The first query asks for the size, the second fetches the data; a value that grew in between
    // is measured again.
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = RegQueryValueExA(key_, valueName.c_str(), nullptr, &type, nullptr, &size);
        if (status == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        if (status != ERROR_SUCCESS)
            fail(status, "cannot read " + valueName);
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw RegistryError("value " + valueName + " is not a string");
        std::string data(size, '\0');
        status = RegQueryValueExA(key_, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_MORE_DATA)
            continue; // grew between the two calls
        if (status != ERROR_SUCCESS)
            fail(status, "cannot read " + valueName);
        data.resize(size);
        // The stored size counts the terminating zero if there is one: "abc" from writeString
        // comes back as 4 bytes and is cut to 3.
        while (!data.empty() && data.back() == '\0')
            data.pop_back();
        return data;
    }
}

void WindowsRegistry::writeString(std::string_view name, std::string_view value)
{
    if (!key_)
        throw RegistryError("no key is open");
    const std::string valueName(name);
    const std::string data(value);
    // REG_SZ data must count its terminating zero, hence size() + 1.
    const LSTATUS status = RegSetValueExA(key_, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                          static_cast<DWORD>(data.size() + 1));
    if (status != ERROR_SUCCESS)
        fail(status, "cannot write " + valueName);
}

void WindowsRegistry::closeKey()
{
    if (key_)
        RegCloseKey(key_);
    key_ = nullptr;
}

} // namespace platform
#endif
