#pragma once
#include <cstdio>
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

// std::fopen for a UTF-8 path: Windows' own fopen would read the name in the ANSI code page.
inline std::FILE* openFileUtf8(std::string_view path, const char* mode)
{
#ifdef _WIN32
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(pathFromUtf8(path).c_str(), wideMode.c_str());
#else
    return std::fopen(std::string(path).c_str(), mode);
#endif
}

} // namespace platform
