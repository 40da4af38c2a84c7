// A stand-in for the outside identity generator, built for Windows: its one argument is the key
// file to write; it writes a new identity there as a key file (REGEDIT4, CR LF, ANSI) and exits 1,
// which with the file in place means done. Without an argument it exits 1 and writes nothing; a
// file it cannot write gives 3.
//
// STAND_IN_GENERATOR_FAILS makes it fail the way the real one can: "1" exits 1 without writing,
// "2" exits 2 (the game's modules are missing), "3" writes half the key and exits 3.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <random>
#include <string>

namespace {

constexpr int kDone = 1;
constexpr int kNoModules = 2;
constexpr int kCannotWrite = 3;

std::string newKey()
{
    std::random_device random;
    const char* digits = "0123456789abcdef";
    std::string name = "Pilot-";
    std::string signature;
    for (int i = 0; i < 8; ++i)
        name += digits[random() % 16];
    for (int i = 0; i < 32; ++i)
        signature += digits[random() % 16];
    return "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n"
           "\"MPAccountName\"=\"" +
           name + "\"\r\n\"MPAccountNameSig\"=\"" + signature + "\"\r\n";
}

bool write(const wchar_t* target, const std::string& bytes)
{
    const HANDLE file = CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    return CloseHandle(file) && ok;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || !*argv[1])
        return kDone;
    const wchar_t* fails = _wgetenv(L"STAND_IN_GENERATOR_FAILS");
    const int failure = fails ? std::wcstol(fails, nullptr, 10) : 0;
    if (failure == kDone)
        return kDone;
    if (failure == kNoModules)
        return kNoModules;
    const std::string key = newKey();
    if (failure == kCannotWrite) {
        write(argv[1], key.substr(0, key.size() / 2));
        return kCannotWrite;
    }
    return write(argv[1], key) ? kDone : kCannotWrite;
}
