#pragma once
#include "platform/registry.h"
#include "platform/wine_prefix.h"
#include "platform/wine_reg_export.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The current user's registry of a Wine prefix: its user.reg file, which holds the keys of
// HKEY_CURRENT_USER as text. openKey reads the file; changes stay in memory until closeKey,
// which replaces the file atomically with every line it did not change kept byte for byte.
// While the prefix's Wine server runs it owns the registry and writes the file back only now and
// then: values are then read from the server (`wine reg export`), and closeKey never touches the
// file but hands each change to the server with `wine reg add`, which takes effect at once and
// lasts. Without a `wine` to run either refuses with RegistryBusy.
class WineRegistry : public IRegistry {
public:
    // Windows file time: 100 ns steps since 1601, what Wine stamps a changed key with.
    using Clock = std::function<uint64_t()>;
    static uint64_t systemFileTime();

    // wineProgram is looked up in PATH when it names no folder.
    explicit WineRegistry(std::filesystem::path prefix, WineServerPlaces places = WineServerPlaces::system(),
                          Clock clock = systemFileTime, std::string wineProgram = "wine");

    bool openKey(std::string_view path, bool create) override;
    std::optional<std::string> readString(std::string_view name) override;
    void writeString(std::string_view name, std::string_view value) override;
    void closeKey() override;

    std::filesystem::path file() const { return prefix_ / "user.reg"; }

private:
    struct ValueLines {
        std::size_t first = 0;
        std::size_t end = 0;     // past the last continuation line
        std::size_t nameEnd = 0; // the name as written, up to and including its closing quote
        std::string data;        // after the equals sign
    };
    struct KeySpan {
        std::size_t header = 0;
        std::size_t end = 0;
    };

    std::optional<KeySpan> findKey(std::string_view path) const;
    std::optional<ValueLines> findValue(std::string_view name) const;
    void appendKey(std::string_view path);
    void stampKey();
    void applyThroughServer();
    // The open key's values as the running server holds them; nothing when it has no such key.
    std::optional<ExportedValues> readThroughServer() const;
    std::optional<std::string> readServedString(std::string_view name);

    std::filesystem::path prefix_;
    WineServerPlaces places_;
    Clock clock_;
    std::string wineProgram_;

    std::vector<std::string> lines_; // each with its own line end; the last may have none
    bool open_ = false;
    bool changed_ = false;
    std::string keyPath_;
    std::vector<std::pair<std::string, std::string>> written_; // since openKey, in order
    bool serverOpen_ = false;                                  // a server ran at openKey
    std::optional<ExportedValues> served_;                     // its values, once read
    bool servedRead_ = false;
    std::filesystem::file_time_type loadedTime_;
    std::uintmax_t loadedSize_ = 0;
};

} // namespace platform
