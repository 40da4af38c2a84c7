// Korvane's actions against the registry of the running Windows (under Wine: Wine's registry,
// through its Windows API), as the program on Windows does them.
#include "identity/key_file.h"
#include "identity/key_manager.h"
#include "platform/system_registry.h"
#include "scripted_ui.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <optional>
#include <string>

using namespace korvane;
using namespace platform;

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readValue(const char* name)
{
    char data[512] = {};
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, kIdentityKey, name, RRF_RT_REG_SZ, &type, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(data);
}

void writeValue(const char* name, const std::optional<std::string>& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kIdentityKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (value)
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>(value->size() + 1));
    else
        RegDeleteValueA(key, name);
    RegCloseKey(key);
}

// The identity the machine had before the test, put back afterwards: on a player's Windows the
// test must not lose theirs.
class KeptIdentity {
public:
    ~KeptIdentity()
    {
        writeValue(kAccountName, name_);
        writeValue(kAccountNameSig, signature_);
    }

private:
    std::optional<std::string> name_ = readValue(kAccountName);
    std::optional<std::string> signature_ = readValue(kAccountNameSig);
};

} // namespace

TEST(WindowsKeys, SaveLoadAndDeleteAKeyThroughTheSystemRegistry)
{
    KeptIdentity kept;
    TempDir dir;
    ScriptedUi ui;
    const auto registry = makeSystemRegistry();
    KeyManager keys(*registry, ui, dir.path());

    writeValue(kAccountName, "00-11-AA\\pilot");
    writeValue(kAccountNameSig, "1234567");
    keys.saveClicked("Pilot");
    const fs::path file = dir.path() / "Pilot.reg";
    EXPECT_EQ(readFile(file), formatKeyFile("00-11-AA\\pilot", "1234567"));
    EXPECT_TRUE(ui.boxes.empty());

    // Another identity in the registry; loading the file puts the saved one back.
    writeValue(kAccountName, "someone else");
    writeValue(kAccountNameSig, std::nullopt);
    keys.loadClicked(file);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(readValue(kAccountName), "00-11-AA\\pilot");
    EXPECT_EQ(readValue(kAccountNameSig), "1234567");

    keys.deleteClicked(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(keys.keyFiles().empty());
}
