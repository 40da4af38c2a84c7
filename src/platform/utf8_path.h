#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Paths travel through the program's texts (messages, the settings file) as UTF-8.
inline std::string pathToUtf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace platform
