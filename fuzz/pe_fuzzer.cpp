// The resource library reader over arbitrary images: string and type-23 lookups, and the
// infocard conversion of what they find.
#include "loading/infocard_markup.h"
#include "loading/resource_library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto library = CResourceLibrary::fromImage(std::vector<uint8_t>(data, data + size), error);
    if (!library)
        return 0;
    for (uint16_t number : {0, 1, 2, 5, 15, 16, 17, 255, 4096, 65535}) {
        toUtf8(library->string(number).copy(2047));
        std::optional<Utf16Text> card[2];
        if (const auto bytes = library->resource(CResourceLibrary::TypeInfocard, number))
            card[1] = Utf16Text(*bytes);
        convertInfocard(card);
    }
    return 0;
}
