#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A registry failure: a key that cannot be opened, a value of another type, a store that
// cannot be read or written.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store is in use by a program that keeps its current values (Wine's server) and cannot be
// asked for them: a change written now would be lost, a value read now may be old. Nothing was
// written.
class RegistryBusy : public RegistryError {
public:
    using RegistryError::RegistryError;
};

// One open key under HKEY_CURRENT_USER at a time. Strings are in the platform's narrow
// encoding (the ANSI code page on Windows, UTF-8 elsewhere); names compare ignoring case.
class IRegistry {
public:
    virtual ~IRegistry() = default;

    // Opens a key given relative to HKEY_CURRENT_USER with backslashes, creating it (and the
    // keys above it) when create is set. False, with no key open, when the key is missing and
    // create is not set; throws RegistryError when it cannot tell or cannot open it.
    virtual bool openKey(std::string_view path, bool create) = 0;
    // A string value of the open key; nothing when the value is missing. Throws RegistryError
    // for a value of another type.
    virtual std::optional<std::string> readString(std::string_view name) = 0;
    virtual void writeString(std::string_view name, std::string_view value) = 0;
    // Makes the changes since openKey durable and closes the key. A backend that writes at once
    // only closes; one that keeps a file writes it here, whole or not at all.
    virtual void closeKey() = 0;
};

} // namespace platform
