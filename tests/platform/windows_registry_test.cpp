// The Windows registry backend against the real registry calls (under Wine in CI), on a key of
// its own that the test removes again.
#include "platform/code_page.h"
#include "platform/system_registry.h"
#include "platform/windows_registry.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform;

namespace {

// Gives each test a key of its own under HKEY_CURRENT_USER, named with a random number so that
// runs do not meet in the same place. root_ must stay declared before key_, which is built from
// it.
class WindowsRegistryTest : public ::testing::Test {
protected:
    // Runs after a failed or skipped test too. The result is ignored, as a skipped test may never
    // have created the key.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str()); }

    const std::string root_ = "Software\\ZedrinTest-" + std::to_string(std::random_device{}());
    const std::string key_ = root_ + "\\Freelancer\\1.0";
};

TEST_F(WindowsRegistryTest, CreatesTheKeyAndKeepsWhatIsWritten)
{
    WindowsRegistry registry;
    EXPECT_FALSE(registry.openKey(key_, false));
    registry.openKey(key_, true);
    EXPECT_EQ(registry.readString("MPAccountName"), std::nullopt);
    // The quotes and the backslash at the end must be stored as plain characters, without any
    // escaping.
    registry.writeString("MPAccountName", "Pilot \"one\" C:\\x\\");
    registry.writeString("Empty", "");
    registry.closeKey();

    // Reads through the registry the factory returns, so the values must have reached the real
    // registry and not just the first object.
    const auto system = makeSystemRegistry();
    system->openKey(key_, false);
    EXPECT_EQ(system->readString("mpaccountname"), "Pilot \"one\" C:\\x\\") << "names ignore case";
    EXPECT_EQ(system->readString("Empty"), "");
    system->writeString("MPAccountName", "second");
    EXPECT_EQ(system->readString("MPAccountName"), "second");
    system->closeKey();
    EXPECT_THROW(system->readString("MPAccountName"), RegistryError) << "no key is open";
}

TEST_F(WindowsRegistryTest, AValueOfAnotherTypeIsAnError)
{
    // The number goes in through the raw API, since writeString() would store a string.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    const DWORD number = 7;
    RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);

    WindowsRegistry registry;
    registry.openKey(key_, false);
    EXPECT_THROW(registry.readString("Count"), RegistryError);
}

TEST_F(WindowsRegistryTest, StringsTravelInTheAnsiCodePage)
{
    // The ANSI functions take the system's code page: its bytes reach the wide registry as the
    // letter they stand for, and come back the same.
    std::string text;
    // Not each ANSI page has the letter: 1252 does, 1251 does not. Without it there is nothing to
    // compare, so the test is skipped.
    try {
        text = utf8ToCodePage("Pilot Ä", systemAnsiCodePage());
    } catch (const CodePageError&) {
        GTEST_SKIP() << "code page " << systemAnsiCodePage() << " has no Ä";
    }
    WindowsRegistry registry;
    registry.openKey(key_, true);
    registry.writeString("MPAccountName", text);
    EXPECT_EQ(registry.readString("MPAccountName"), text);
    registry.closeKey();

    HKEY key = nullptr;
    // The key's name is plain ASCII, so widening it char by char gives the right letters.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, std::wstring(root_.begin(), root_.end()).append(L"\\Freelancer\\1.0").c_str(), 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    // Zeroed and larger than the text, so the wide string below ends properly whatever terminator
    // was stored.
    wchar_t wide[64] = {};
    DWORD size = sizeof wide;
    EXPECT_EQ(RegQueryValueExW(key, L"MPAccountName", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(std::wstring(wide), L"Pilot \u00C4");
}

} // namespace
