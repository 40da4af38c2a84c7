// The infocard conversion over arbitrary UTF-16 markup: the first byte splits the rest into a
// list of up to four cards, some of them missing.
#include "loading/infocard_markup.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t shape = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t count = 1 + (shape & 3);
    std::vector<std::optional<Utf16Text>> cards(count);
    const std::size_t part = rest.size() / count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view bytes = i + 1 == count ? rest : rest.substr(0, part);
        rest.remove_prefix(bytes.size());
        if (!(shape & (0x10 << i)))
            cards[i] = Utf16Text(bytes);
    }
    convertInfocard(cards);
    return 0;
}
