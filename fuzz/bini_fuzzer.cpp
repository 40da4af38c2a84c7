// The binary INI decoder over arbitrary bytes.
#include "loading/bini_decompressor.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string out;
    // Bytes that isBini turns down end the run here with out still empty; only the rest reach
    // Decompress.
    if (CBiniDecompressor::isBini(input))
        CBiniDecompressor().Decompress(input, out, nullptr);
    return 0;
}
