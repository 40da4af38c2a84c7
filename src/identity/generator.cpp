#include "identity/generator.h"

#include "platform/utf8_path.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>

#ifndef _WIN32
#include "platform/code_page.h"
#include "platform/wine_prefix.h"
#endif

namespace korvane {

using namespace platform;

namespace fs = std::filesystem;

namespace {

// Reads exactly size bytes at offset; false when the file is shorter.
bool readAt(std::ifstream& in, std::uint64_t offset, char* out, std::size_t size)
{
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(out, static_cast<std::streamsize>(size));
    return in && static_cast<std::size_t>(in.gcount()) == size;
}

} // namespace

bool isWindowsProgram(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<char, 0x40> dosHeader;
    if (!in || !readAt(in, 0, dosHeader.data(), dosHeader.size()) || dosHeader[0] != 'M' || dosHeader[1] != 'Z')
        return false;
    std::uint64_t peOffset = 0;
    for (int i = 3; i >= 0; --i)
        peOffset = (peOffset << 8) | static_cast<unsigned char>(dosHeader[0x3C + i]);
    std::array<char, 4> signature;
    return readAt(in, peOffset, signature.data(), signature.size()) && signature == std::array<char, 4>{'P', 'E', '\0', '\0'};
}

std::vector<std::string> generatorCommand(const fs::path& generator, const fs::path& target)
{
#ifndef _WIN32
    std::string extension = generator.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".exe") {
        if (!isWindowsProgram(generator))
            return {};
        // wine reads its arguments in the locale's character set; a name that cannot be said in
        // it cannot reach the program.
        try {
            return {"wine", pathToUtf8(fs::absolute(generator)), utf8ToLocaleCharset(toWinePath(target, winePrefix()))};
        } catch (const CodePageError&) {
            return {};
        }
    }
#endif
    return {pathToUtf8(fs::absolute(generator)), pathToUtf8(target)};
}

} // namespace korvane
