#pragma once
#include "loading/bini_decompressor.h"
#include "loading/resource_dll.h"
#include "shell/message_sink.h"

#include <atomic>
#include <string>
#include <vector>

class CGameData;
class CLexer;
class CMBaseScratch;

// The loader: the install layout, the order of the loading steps, INI file access and the
// messages of all of them. One instance lives for the whole run.
class CTools {
public:
    explicit CTools(CGameData& store);
    CTools(const CTools&) = delete;
    CTools& operator=(const CTools&) = delete;

    // Where status texts and message boxes go (the main frame, the CLI, a test). While null,
    // status texts are dropped and messages are lost.
    void setSink(IMessageSink* sink) { sink_ = sink; }

    // Loads the install (keeping the current folder when installDir is null). True when every
    // file was read without failure; whatever was read stays in the store either way.
    bool Load(const char* installDir, bool force);
    // Empties the file lists, the library list and the store.
    void Clear();

    // The loading steps, in the order Load runs them; each reports its own failures and goes on.
    bool loadIni();
    bool loadGroups();
    bool loadBases();
    bool loadCommodities();
    bool loadMarkets();

    // The text of one INI file as the grammars read it (binary files decoded); false when it
    // cannot be opened or decoded. Posts "Loading " + path first.
    bool openFile(const std::string& path, std::string& text);

    void postStatus(const std::string& text);
    void showMessage(const std::string& text, MessageIcon icon = MessageIcon::Exclamation);
    // text + a newline + the system's text for the last error.
    void showLastError(const std::string& text);

    CGameData& store() { return store_; }

    std::string installDir;
    std::string dataDir;
    std::string statusText;
    std::string tempFilePath;
    bool reportDllFailure = true;

    std::vector<std::string> groupsFiles;
    std::vector<std::string> universeFiles;
    std::vector<std::string> shipsFiles;
    std::vector<std::string> equipmentFiles;
    std::vector<std::string> goodsFiles;
    std::vector<std::string> weaponModDbFiles;
    std::vector<std::string> marketsFiles;
    std::vector<ResourceDll> resourceDlls;

    // Permits one move of the temporary file into the program's folder, for the whole program.
    static std::atomic<bool> tempFallbackAllowed;

private:
    // How a loader treats the grammar between files.
    enum class Reset { None, Before, After };

    // The path of a data file: dataDir + entry, with this install's separator.
    std::string dataPath(const std::string& entry) const;
    // Runs the grammar over one file; "Failed to parse " + path and false when it cannot be opened.
    bool parseFile(CLexer& lexer, const std::string& path, Reset reset);
    // The shared per-file pattern for the simple kinds: a file that fails or throws is reported
    // under context and the next file goes on.
    bool parseList(CLexer& lexer, const std::vector<std::string>& files, const char* context);
    // The second and third passes of loadBases; path follows the file being read.
    bool loadSystemFiles(std::string& path);
    bool loadMBases(CMBaseScratch& scratch, std::string& path);
    // Writes the decoded text of a binary file to the temporary file and reads it back.
    bool passThroughTempFile(const std::string& decoded, std::string& text);

    CGameData& store_;
    IMessageSink* sink_ = nullptr;
    CBiniDecompressor decompressor_;
    char separator_ = '/';
    std::string fileBytes_;
};
