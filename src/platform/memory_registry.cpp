/*
 * Keeps registry keys and string values in nested maps, folding each key path and value name to
 * lower case before it is stored or looked up. openKey points open_ at one key's values, and
 * readString and writeString work through that pointer until closeKey clears it. hasKey, value,
 * setValue and valueCount take a path instead and leave the open key as it is.
 */
#include "platform/memory_registry.h"

#include <cctype>

namespace platform {

namespace {

std::string folded(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool MemoryRegistry::openKey(std::string_view path, bool create)
{
    const auto it = keys_.find(folded(path));
    // A std::map keeps its elements in place when others are added, so open_ stays valid while
    // setValue creates further keys.
    if (it != keys_.end())
        open_ = &it->second;
    else if (create)
        open_ = &keys_[folded(path)];
    else
        open_ = nullptr;
    return open_ != nullptr;
}

std::optional<std::string> MemoryRegistry::readString(std::string_view name)
{
    if (!open_)
        throw RegistryError("no key is open");
    const auto it = open_->find(folded(name));
    if (it == open_->end())
        return std::nullopt;
    return it->second;
}

void MemoryRegistry::writeString(std::string_view name, std::string_view value)
{
    if (!open_)
        throw RegistryError("no key is open");
    (*open_)[folded(name)] = std::string(value);
}

void MemoryRegistry::closeKey()
{
    open_ = nullptr;
}

bool MemoryRegistry::hasKey(std::string_view path) const
{
    return keys_.count(folded(path)) != 0;
}

std::optional<std::string> MemoryRegistry::value(std::string_view path, std::string_view name) const
{
    const auto key = keys_.find(folded(path));
    if (key == keys_.end())
        return std::nullopt;
    const auto it = key->second.find(folded(name));
    if (it == key->second.end())
        return std::nullopt;
    return it->second;
}

// Creates the key and the value as needed, with no key open.
void MemoryRegistry::setValue(std::string_view path, std::string_view name, std::string_view value)
{
    keys_[folded(path)][folded(name)] = std::string(value);
}

std::size_t MemoryRegistry::valueCount(std::string_view path) const
{
    const auto key = keys_.find(folded(path));
    return key == keys_.end() ? 0 : key->second.size();
}

} // namespace platform
