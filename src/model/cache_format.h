#pragma once
// What the cache's writer and reader share: the magic and the cap on reference texts.
#include <cstddef>
#include <string_view>

namespace cache {

inline constexpr std::string_view kMagic = "Zedrin";
inline constexpr std::size_t kReferenceCap = 4096;

} // namespace cache
