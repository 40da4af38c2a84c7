#pragma once
#include "platform/registry.h"

#ifdef _WIN32
#include <windows.h>

namespace platform {

// The real registry of the current user. Values go through the ANSI functions, so strings are
// in the system's ANSI code page, as the key files keep them.
class WindowsRegistry : public IRegistry {
public:
    WindowsRegistry() = default;
    WindowsRegistry(const WindowsRegistry&) = delete;
    WindowsRegistry& operator=(const WindowsRegistry&) = delete;
    ~WindowsRegistry() override;

    bool openKey(std::string_view path, bool create) override;
    std::optional<std::string> readString(std::string_view name) override;
    void writeString(std::string_view name, std::string_view value) override;
    void closeKey() override;

private:
    HKEY key_ = nullptr;
};

} // namespace platform
#endif
