#include "identity/program_folder.h"

#include "identity/key_file.h"
#include "platform/file_io.h"
#include "platform/system_folders.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace korvane {

using namespace platform;

namespace fs = std::filesystem;

namespace {

fs::path userDataFolder()
{
    const fs::path root = userDataRoot();
#ifdef _WIN32
    const char* name = "Korvane";
#else
    const char* name = "korvane";
#endif
    return (root.empty() ? fs::path(".") : root) / name;
}

// Lower case for ASCII letters only: other bytes (or UTF-16 units) stay as they are.
fs::path::string_type folded(fs::path::string_type text)
{
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<fs::path::value_type>(c - 'A' + 'a');
    return text;
}

} // namespace

fs::path resolveProgramFolder(const fs::path& executableFolder)
{
    if (isWritableFolder(executableFolder))
        return executableFolder;
    fs::path data = userDataFolder();
    std::error_code ec;
    fs::create_directories(data, ec);
    return data;
}

fs::path readGeneratorPath(const fs::path& settingsFile)
{
    std::error_code ec;
    if (!fs::is_regular_file(settingsFile, ec))
        return {};
    const std::string text = readFileBytes(settingsFile);
    const auto lines = splitLines(text);
    return lines.empty() ? fs::path() : pathFromUtf8(lines.front());
}

void writeGeneratorPath(const fs::path& settingsFile, const fs::path& generator)
{
    writeFileAtomically(settingsFile, pathToUtf8(generator) + "\r\n");
}

std::vector<fs::path> listKeyFiles(const fs::path& folder)
{
    std::vector<fs::path> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const fs::path name = it->path().filename();
        const auto& text = name.native();
        if (text.size() >= 4 && folded(text.substr(text.size() - 4)) == folded(fs::path(".reg").native()))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const fs::path& a, const fs::path& b) {
        const auto x = folded(a.native()), y = folded(b.native());
        return x != y ? x < y : a.native() < b.native();
    });
    return names;
}

} // namespace korvane
