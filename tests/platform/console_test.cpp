// Texts for a Windows console go through the wide console call: read back from the console's
// own buffer, they are the letters written, whatever the console's code page.
#include "platform/console.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include <windows.h>

namespace {

// A console of the test's own, as the error stream, for one test; the streams go back after. The
// console stays attached: freeing it under Wine ends the process.
class OwnConsole {
public:
    OwnConsole()
    {
        FreeConsole();
        if (!AllocConsole())
            return;
        screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
        SetStdHandle(STD_ERROR_HANDLE, screen_);
    }
    ~OwnConsole()
    {
        SetStdHandle(STD_OUTPUT_HANDLE, output_);
        SetStdHandle(STD_ERROR_HANDLE, error_);
        if (screen_ != INVALID_HANDLE_VALUE)
            CloseHandle(screen_);
    }
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;

    bool ok() const { return screen_ != INVALID_HANDLE_VALUE; }

    // The line above the cursor, without the blanks that fill it.
    std::u16string lastLine() const
    {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(screen_, &info) || info.dwCursorPosition.Y == 0)
            return {};
        std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen_, row.data(), static_cast<DWORD>(row.size()),
                                    COORD{0, static_cast<SHORT>(info.dwCursorPosition.Y - 1)}, &read);
        row.resize(read);
        row.erase(row.find_last_not_of(L' ') + 1);
        return std::u16string(row.begin(), row.end());
    }

private:
    HANDLE output_ = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE error_ = GetStdHandle(STD_ERROR_HANDLE);
    HANDLE screen_ = INVALID_HANDLE_VALUE;
};

} // namespace

TEST(Console, ACyrillicStatusLineReadsBackThroughTheWideBuffer)
{
    const std::string line = "status: Загрузка «Игра» Ü ñ";
    const OwnConsole console;
    ASSERT_TRUE(console.ok()) << "no console: " << GetLastError();
    for (const UINT codePage : {866u, 1251u, 437u}) {
        SetConsoleOutputCP(codePage);
        {
            const platform::Utf8StandardStreams streams;
            // In two writes cut inside a letter, as a full buffer cuts them.
            std::cerr << line.substr(0, 9) << std::flush << line.substr(9) << '\n'
                      << std::flush;
        }
        EXPECT_EQ(console.lastLine(), platform::utf8ToUtf16(line)) << "code page " << codePage;
    }
}
