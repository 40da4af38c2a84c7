#pragma once
#include "identity/korvane_ui.h"
#include "platform/registry.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvane {

using platform::IRegistry;

// Everything the main form does, without the form: saving the registry's identity into a key
// file, writing a key file back, deleting, and making new key files with the generator. The key
// files and the settings file KVN.INI live in the program's folder.
class KeyManager {
public:
    // Reads the generator's path from the settings file.
    KeyManager(IRegistry& registry, IKorvaneUi& ui, std::filesystem::path programFolder);

    // The buttons. The typed name is the edit box's text; selected is the full path of the
    // file chosen in the list, empty when none is.
    void saveClicked(const std::string& typed);
    void createClicked(const std::string& typed);
    void loadClicked(const std::filesystem::path& selected);
    void deleteClicked(const std::filesystem::path& selected);

    // The names of the key files of the program's folder, as the file system holds them.
    std::vector<std::filesystem::path> keyFiles() const;

    // Writes the registry's identity into a key file; false when a failure ended it. Without an
    // identity (no key, or neither value) it says so and writes nothing.
    bool SaveCurrentKey(const std::string& typed);
    // Writes every name/value line of a key file into the registry; false when a failure ended it.
    bool LoadKey(const std::filesystem::path& selected);
    void SetGeneratorPath(const std::filesystem::path& path) { GeneratorPath = path; }
    // Runs the generator for a target file and gives its exit code; 0 when it cannot start.
    int RunGenerator(const std::filesystem::path& target);

    std::filesystem::path GeneratorPath;
    std::filesystem::path ProgramFolder;
    std::filesystem::path SettingsFile;
    // The code page of key files' text: the system's ANSI code page. 0 where the registry's own
    // strings are already in it (Windows), so that no conversion happens.
    int CodePage;

private:
    // Runs one registry operation: true unless a failure ended it; a busy registry gets the
    // given warning instead.
    bool guarded(const char* operation, const char* busyWarning, const std::function<void()>& work);
    bool haveGenerator() const;
    void askForGenerator();
    void finishReplacement(const std::filesystem::path& output, const std::filesystem::path& target, bool keep);

    IRegistry& registry_;
    IKorvaneUi& ui_;
};

} // namespace korvane
