#pragma once
#include <cstdint>
#include <string_view>

// The game's 32-bit id of a nickname, as its files refer to objects by number (initialworld.ini's
// locked gates): a CRC-style table hash of the lowercased name, byte-swapped, shifted down two
// bits and with the top bit set.
uint32_t nicknameId(std::string_view nickname);
