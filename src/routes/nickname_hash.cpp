#include "routes/nickname_hash.h"

#include <array>

namespace {

// The game keeps 30 bits of its polynomial table; the top bit marks the id as made by hashing.
constexpr uint32_t kPolynomial = 0xA001u << 14;

constexpr std::array<uint32_t, 256> makeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t x = i;
        for (int bit = 0; bit < 8; ++bit)
            x = (x & 1) ? (x >> 1) ^ kPolynomial : x >> 1;
        table[i] = x;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = makeTable();

} // namespace

uint32_t nicknameId(std::string_view nickname)
{
    uint32_t hash = 0;
    for (char c : nickname) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<unsigned char>(byte - 'A' + 'a');
        hash = (hash >> 8) ^ kTable[(hash ^ byte) & 0xFF];
    }
    hash = (hash >> 24) | ((hash >> 8) & 0x0000FF00u) | ((hash << 8) & 0x00FF0000u) | (hash << 24);
    return (hash >> 2) | 0x80000000u;
}
