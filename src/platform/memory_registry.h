#pragma once
#include "platform/registry.h"

#include <map>
#include <string>

namespace platform {

// The registry kept in memory, for tests. Keys and value names compare ignoring ASCII case.
class MemoryRegistry : public IRegistry {
public:
    bool openKey(std::string_view path, bool create) override;
    std::optional<std::string> readString(std::string_view name) override;
    void writeString(std::string_view name, std::string_view value) override;
    void closeKey() override;

    bool hasKey(std::string_view path) const;
    std::optional<std::string> value(std::string_view path, std::string_view name) const;
    void setValue(std::string_view path, std::string_view name, std::string_view value);
    // Number of values in a key (0 for a missing key).
    std::size_t valueCount(std::string_view path) const;

private:
    using Values = std::map<std::string, std::string>; // folded name -> value
    std::map<std::string, Values> keys_;               // folded path -> values
    Values* open_ = nullptr;
};

} // namespace platform
