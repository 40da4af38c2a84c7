// Display names and infocards from the game's resource libraries.
#include "loading/game_infocard.h"
#include "loading/infocard_markup.h"
#include "loading/install_paths.h"
#include "loading/resource_library.h"
#include "loading/tools.h"
#include "shell/exceptions.h"

#include <cerrno>
#include <system_error>

namespace {

// The game reads names into a buffer of this many characters, terminator included.
constexpr std::size_t kStringBufferSize = 2048;

// Library number id >> 16 selects entry number - 1; ids handled as signed, so 2^31 and above
// select nothing.
std::optional<std::size_t> entryIndex(uint32_t id, std::size_t entries)
{
    const int32_t signedId = static_cast<int32_t>(id);
    if (signedId < 1)
        return std::nullopt;
    const int32_t index = signedId / 65536 - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= entries)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

bool isBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r';
}

} // namespace

bool CTools::loadLibrary(ResourceDll& entry)
{
    try {
        std::lock_guard lock(*entry.loadLock);
        if (entry.module)
            return true;
        if (entry.failed)
            return false;
        const std::string path = exePath(entry.name);
        // The game's reader also drops the tabs a comment leaves after the name.
        std::string_view opened = path;
        while (!opened.empty() && (opened.back() == '\t' || opened.back() == ' ' || opened.back() == '.'))
            opened.remove_suffix(1);
        std::string error;
        if (const auto resolved = resolvePath(opened))
            entry.module = CResourceLibrary::open(*resolved, error);
        else
            error = std::error_code(ENOENT, std::generic_category()).message();
        if (entry.module)
            return true;
        entry.failed = true;
        if (reportDllFailure.exchange(false))
            showMessage("Failed to load resource DLL " + path + "\n" + error);
        return false;
    } catch (...) {
        ReportException(std::current_exception(), "CTools::loadLibrary");
        return false;
    }
}

std::shared_ptr<const CResourceLibrary> CTools::libraryFor(uint32_t id)
{
    const auto index = entryIndex(id, resourceDlls.size());
    if (!index)
        return nullptr;
    ResourceDll& entry = resourceDlls[*index];
    if (!loadLibrary(entry))
        return nullptr;
    std::lock_guard lock(*entry.loadLock);
    return entry.module;
}

bool CTools::loadString(uint32_t id, std::string& out)
{
    try {
        const auto library = libraryFor(id);
        if (!library)
            return false;
        // Cut like the game's buffer, then drop a lead surrogate that lost its partner to the cut.
        std::u16string text = library->string(static_cast<uint16_t>(id & 0xFFFF)).copy(kStringBufferSize - 1);
        if (text.size() == kStringBufferSize - 1 && isHighSurrogate(text.back()))
            text.pop_back();
        std::size_t start = 0;
        while (start < text.size() && isBlank(text[start]))
            ++start;
        out = toUtf8(std::u16string_view(text).substr(start));
        return !out.empty();
    } catch (...) {
        ReportException(std::current_exception(), "CTools::loadString");
        return false;
    }
}

std::optional<std::string> CTools::loadInfocard(int, std::span<const uint32_t> ids, InfocardStyle style)
{
    try {
        if (ids.empty() || resourceDlls.empty())
            return std::nullopt;
        // The libraries stay referenced until the conversion has read their markup in place.
        std::vector<std::shared_ptr<const CResourceLibrary>> libraries;
        std::vector<std::optional<Utf16Text>> markup(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto library = libraryFor(ids[i]);
            if (!library)
                continue;
            if (const auto bytes = library->resource(CResourceLibrary::TypeInfocard, static_cast<uint16_t>(ids[i] & 0xFFFF))) {
                markup[i] = Utf16Text(*bytes);
                libraries.push_back(std::move(library));
            }
        }
        return style == InfocardStyle::Game ? convertGameInfocard(markup) : convertInfocard(markup);
    } catch (...) {
        ReportException(std::current_exception(), "CTools::loadInfocard");
        return std::nullopt;
    }
}
