#include "identity/key_manager.h"

#include "identity/generator.h"
#include "identity/identity_texts.h"
#include "identity/key_file.h"
#include "identity/program_folder.h"
#include "platform/code_page.h"
#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/utf8_path.h"

#include <iostream>
#include <system_error>

namespace korvane {

using namespace platform;

namespace fs = std::filesystem;
using namespace korvane_texts;

namespace {

bool isFile(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool pathExists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// The boxes show only the program's own texts; the cause goes to the error stream.
void logFailure(const char* operation, const std::exception& e)
{
    std::cerr << "Korvane: " << operation << ": " << e.what() << '\n';
}

std::string replaceQuestion(const std::string& name)
{
    return kReplacePrefix + name + kReplaceSuffix;
}

int defaultCodePage()
{
#ifdef _WIN32
    return 0; // the registry's ANSI functions already speak CP_ACP
#else
    return systemAnsiCodePage();
#endif
}

} // namespace

KeyManager::KeyManager(IRegistry& registry, IKorvaneUi& ui, fs::path programFolder)
    : ProgramFolder(std::move(programFolder)), SettingsFile(ProgramFolder / "KVN.INI"), CodePage(defaultCodePage()), registry_(registry), ui_(ui)
{
    try {
        GeneratorPath = readGeneratorPath(SettingsFile);
    } catch (const std::exception& e) {
        logFailure("settings", e);
    }
}

std::vector<fs::path> KeyManager::keyFiles() const
{
    return listKeyFiles(ProgramFolder);
}

void KeyManager::saveClicked(const std::string& typed)
{
    if (!SaveCurrentKey(typed))
        ui_.showMessage(kFailed);
}

void KeyManager::loadClicked(const fs::path& selected)
{
    if (!LoadKey(selected))
        ui_.showMessage(kFailed);
}

bool KeyManager::guarded(const char* operation, const char* busyWarning, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const RegistryBusy& e) {
        // Nothing was changed or saved, and the warning says why: no failure box on top of it.
        logFailure(operation, e);
        ui_.showWarning(busyWarning);
        return true;
    } catch (const std::exception& e) {
        logFailure(operation, e);
        return false;
    }
}

bool KeyManager::SaveCurrentKey(const std::string& typed)
{
    return guarded("save", kWineServerNotReadable, [&] {
        const std::string name = keyFileName(typed, "UserKey.reg");
        const fs::path file = ProgramFolder / pathFromUtf8(name);
        // The old file stays until the new one is complete.
        if (pathExists(file) && !ui_.askYesNo(replaceQuestion(name)))
            return;
        // Only a load writes the registry: a missing key stays missing.
        std::string account;
        std::string signature;
        if (registry_.openKey(kIdentityKey, false)) {
            account = registry_.readString(kAccountName).value_or("");
            signature = registry_.readString(kAccountNameSig).value_or("");
            registry_.closeKey();
        }
        if (account.empty() && signature.empty()) {
            ui_.showMessage(kNoIdentity);
            return;
        }
        const std::string text = formatKeyFile(account, signature);
        // A value the code page cannot hold fails the save; it never becomes "?".
        writeFileAtomically(file, CodePage ? utf8ToCodePage(text, CodePage) : text);
        ui_.refreshList();
    });
}

bool KeyManager::LoadKey(const fs::path& selected)
{
    return guarded("load", kWineServerRunning, [&] {
        if (!isFile(selected)) {
            ui_.showMessage(kFileNotFound);
            return;
        }
        const std::string bytes = readFileBytes(selected);
        const std::string text = CodePage ? codePageToUtf8(bytes, CodePage) : bytes;
        registry_.openKey(kIdentityKey, true);
        for (const auto& [name, value] : keyFileValues(text))
            registry_.writeString(name, value);
        registry_.closeKey();
    });
}

void KeyManager::deleteClicked(const fs::path& selected)
{
    if (isFile(selected)) {
        std::error_code ec;
        fs::remove(selected, ec);
    }
    ui_.refreshList();
}

bool KeyManager::haveGenerator() const
{
    return isFile(GeneratorPath);
}

void KeyManager::askForGenerator()
{
    if (!ui_.askOkCancel(std::string(kGeneratorMissingHead) + kDownloadPage))
        return;
    const fs::path chosen = ui_.chooseGenerator();
    if (chosen.empty())
        return;
    SetGeneratorPath(chosen);
    try {
        writeGeneratorPath(SettingsFile, GeneratorPath);
    } catch (const std::exception& e) {
        logFailure("settings", e);
        ui_.showMessage(kSettingsNotSaved + pathToUtf8(SettingsFile));
    }
}

void KeyManager::createClicked(const std::string& typed)
{
    if (!haveGenerator())
        askForGenerator();
    if (!haveGenerator())
        return;
    const fs::path target = ProgramFolder / pathFromUtf8(keyFileName(typed, "NewUserKey.reg"));
    const bool replacing = pathExists(target);
    if (replacing && !ui_.askYesNo(replaceQuestion(pathToUtf8(target))))
        return;
    // An existing key is replaced only by a file the generator has finished: it writes beside
    // the old one, which is swapped out afterwards.
    const fs::path output = replacing ? siblingTempName(target) : target;
    const int code = RunGenerator(output);
    const bool produced = isFile(output);
    switch (code) {
    case 1:
        if (!produced)
            ui_.showError(kNoTargetName);
        break;
    case 2:
        ui_.showError(kNoGameModules);
        break;
    case 3:
        ui_.showError(kCannotWrite);
        break;
    default:
        break;
    }
    if (replacing)
        finishReplacement(output, target, produced && code != 2 && code != 3);
    ui_.refreshList();
}

void KeyManager::finishReplacement(const fs::path& output, const fs::path& target, bool keep)
{
    std::error_code ec;
    if (keep) {
        fs::rename(output, target, ec);
        if (!ec)
            return;
        std::cerr << "Korvane: create: " << ec.message() << '\n';
        ui_.showMessage(kFailed);
    }
    fs::remove(output, ec);
}

int KeyManager::RunGenerator(const fs::path& target)
{
    const ProcessResult result = runProcess(generatorCommand(GeneratorPath, target));
    if (!result.started) {
        ui_.showMessage(kCreateProcessFailed);
        return 0;
    }
    return result.exitCode;
}

} // namespace korvane
