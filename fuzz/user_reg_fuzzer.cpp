// Korvane's user.reg reader and writer over arbitrary files: read the identity, write it back
// changed, and read the result again. The same bytes as what `wine reg export` wrote.
#include "platform/registry.h"
#include "platform/wine_reg_export.h"
#include "platform/wine_registry.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path& scratch()
{
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("korvane-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d / "prefix");
        fs::create_directories(d / "servers"); // no Wine server runs for this prefix
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path prefix = scratch() / "prefix";
    {
        std::ofstream out(prefix / "user.reg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string key = "Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0";
    try {
        platform::exportedKeyValues(std::string_view(reinterpret_cast<const char*>(data), size), key);
    } catch (const platform::RegistryError&) {
        // no export of wine's reg tool
    }
    try {
        platform::WineRegistry registry(
            prefix, {scratch() / "servers"}, [] { return uint64_t(1); }, "/nonexistent/wine");
        registry.openKey(key, true);
        const std::string name = registry.readString("MPAccountName").value_or("");
        registry.writeString("MPAccountName", name + "\"\\\n\x01");
        registry.writeString("MPAccountNameSig", "sig");
        registry.closeKey();
        platform::WineRegistry again(
            prefix, {scratch() / "servers"}, [] { return uint64_t(2); }, "/nonexistent/wine");
        again.openKey(key, false);
        if (again.readString("MPAccountName") != name + "\"\\\n\x01")
            __builtin_trap(); // a value written must read back unchanged
        again.closeKey();
    } catch (const platform::RegistryError&) {
        // a file that is no Wine registry is refused, not repaired
    }
    return 0;
}
