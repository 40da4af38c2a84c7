// Korvane's key-file reader over arbitrary text.
#include "identity/key_file.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Whatever pairs the reader finds are formatted again as well; the result is dropped, since
    // only surviving counts.
    for (const auto& [name, value] : korvane::keyFileValues(text))
        korvane::formatKeyFile(name, value);
    return 0;
}
