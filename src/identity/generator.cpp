#include "identity/generator.h"

#include "platform/utf8_path.h"

#include <cctype>

#ifndef _WIN32
#include "platform/wine_prefix.h"
#endif

namespace korvane {

using namespace platform;

namespace fs = std::filesystem;

std::vector<std::string> generatorCommand(const fs::path& generator, const fs::path& target)
{
#ifndef _WIN32
    std::string extension = generator.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".exe")
        return {"wine", pathToUtf8(fs::absolute(generator)), toWinePath(target, winePrefix())};
#endif
    return {pathToUtf8(fs::absolute(generator)), pathToUtf8(target)};
}

} // namespace korvane
