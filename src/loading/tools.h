#pragma once
#include "grammars/lexer.h"
#include "loading/bini_decompressor.h"
#include "loading/cache_stamp.h"
#include "loading/infocard_markup.h"
#include "loading/install_paths.h"
#include "loading/read_ahead.h"
#include "model/resource_dll.h"
#include "shell/message_sink.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CGameData;
class CMBaseScratch;

// The loader: the install layout, the order of the loading steps, INI file access and the
// messages of all of them. One instance lives for the whole run.
class CTools {
public:
    explicit CTools(CGameData& store);
    // Removes the temporary file of decoded binary INI text.
    ~CTools();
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
    // Reads only the freelancer.ini of the install at dir: its file lists, data folder and
    // resource libraries, the store left empty; for readers that want names without a load.
    // False (with the load's message) when it cannot be read.
    bool loadIniOnly(const std::string& dir);

    // The loading steps, in the order Load runs them; each reports its own failures and goes on.
    bool loadIni();
    // The per-kind loaders, in the order Load runs them: each reads its file list with its
    // grammar; a file that cannot be read is reported and the next one goes on.
    bool loadGroups();
    bool loadBases();
    bool loadGunTypes();
    bool loadShips();
    bool loadEquipment();
    bool loadCommodities();
    bool loadMarkets();
    // Beyond the cache file: the loadouts, the NPC ships and the factions that field them.
    bool loadFleet();

    // Writes the store to the cache file and its stamp (write true), or restores it from there
    // when the stamp says the cache still stands for the install (a cache without a stamp is read
    // as it is); false on failure, with the cache's own messages, or with a status text saying why
    // the cache was not used. Does nothing without a cache path.
    bool Serialize(bool write);

    // The text of one INI file as the grammars read it (binary files decoded); false when it
    // cannot be opened or decoded. Posts "Loading " + path first.
    bool openFile(const std::string& path, std::string& text);

    // Loads the library of entry unless it is loaded; false (with one message per run) when it
    // cannot be loaded, and from then on for that entry without looking again. Safe to call from
    // several threads.
    bool loadLibrary(ResourceDll& entry);
    // The display text of resource id (library id >> 16, string id & 0xFFFF), UTF-8, without
    // leading white space; false when there is none.
    bool loadString(uint32_t id, std::string& out);
    // The infocard made from the type-23 resources of ids, as HTML in the style asked for;
    // nothing when no id has one. kind is accepted and not used.
    std::optional<std::string> loadInfocard(int kind, std::span<const uint32_t> ids,
                                            InfocardStyle style = InfocardStyle::Specified);

    // The path of each data file entry (as freelancer.ini lists them), in order.
    std::vector<std::string> dataPaths(const std::vector<std::string>& entries) const;

    // While on, openFile lists each folder once, as a load does: for a reader of many files.
    void rememberFolders(bool on) { paths_.remember(on); }

    void postStatus(const std::string& text);
    void showMessage(const std::string& text, MessageIcon icon = MessageIcon::Exclamation);

    CGameData& store() { return store_; }

    std::string installDir;
    std::string dataDir;
    std::string statusText;
    std::string tempFilePath;
    // The cache file; empty means neither read nor write it.
    std::string cachePath;
    // Cleared by the first failure to load a resource library: one such message per run.
    std::atomic<bool> reportDllFailure{true};

    std::vector<std::string> groupsFiles;
    std::vector<std::string> universeFiles;
    std::vector<std::string> shipsFiles;
    std::vector<std::string> equipmentFiles;
    std::vector<std::string> goodsFiles;
    std::vector<std::string> weaponModDbFiles;
    std::vector<std::string> marketsFiles;
    std::vector<std::string> loadoutsFiles;
    std::vector<ResourceDll> resourceDlls;

    // Permits one move of the temporary file into the program's folder, for the whole program.
    static std::atomic<bool> tempFallbackAllowed;

private:
    // How a loader treats the grammar between files.
    enum class Reset { None,
                       Before,
                       After };

    // The path of a file in the install's Exe folder, with this install's separator.
    std::string exePath(std::string_view name) const;
    // The loaded library that resource id selects; null when it selects none or cannot be loaded.
    std::shared_ptr<const CResourceLibrary> libraryFor(uint32_t id);
    // The path of a data file: dataDir + entry, with this install's separator.
    std::string dataPath(const std::string& entry) const;
    // The files at paths as found on disk, those not found left out.
    std::vector<std::string> onDisk(const std::vector<std::string>& paths);
    // Has the data files at paths read ahead of the parser, in this order, and their tokens found
    // with grammar.
    void readAhead(const std::vector<std::string>& paths, const CLexer::Grammar& grammar);
    // The same for one big file parsed at the end of a step, from the step's start on.
    void readEarly(const std::string& path, const CLexer::Grammar& grammar);
    // Runs the grammar over one file; "Failed to parse " + path and false when it cannot be opened.
    bool parseFile(CLexer& lexer, const std::string& path, Reset reset);
    // The shared per-file pattern for the simple kinds: a file that fails or throws is reported
    // under context and the next file goes on.
    bool parseList(CLexer& lexer, const std::vector<std::string>& files, const char* context);
    // "Cannot open file" for the cache or its stamp, unless a cache to read is simply not there.
    void reportCacheOpenFailure(const std::string& path, int code, bool writing);
    // Makes the user's cache folder when the cache lives there, saying why when it cannot.
    bool makeCacheFolder();
    // The two directions of Serialize.
    bool writeCache();
    bool readCache();
    // Checks the fleet file that belongs to the cache read (by its checksum) and leaves it to be
    // made when first wanted; false when there is none.
    bool readFleet(uint64_t cacheChecksum);
    // Replaces one file of the cache, saying why when it cannot.
    bool writeCacheFile(const std::string& path, std::string_view bytes);
    // The cache's stamp; nothing when there is none, or when it cannot be read (unreadable set).
    std::optional<CacheStamp> readStamp(bool& unreadable);
    // Why the cache does not stand for this install any more, as a status text; nothing when it does.
    std::optional<std::string> stampMismatch(const CacheStamp& stamp);
    // Notes a file the load is about to read (resolved: where it is on disk, if anywhere; state: its
    // size and time then) for the stamp, and tells the store that its records now come from that file.
    void noteRead(const std::string& path, const std::optional<std::string>& resolved, std::optional<FileState> state);
    // Notes the resource libraries for the stamp: the lists' names and infocards come from them.
    void noteLibraries();
    // Notes for the stamp the install's folders that the load listed to find its files.
    void noteFolders();
    // The second and third passes of loadBases; path follows the file being read.
    bool loadSystemFiles(std::string& path);
    bool loadMBases(CMBaseScratch& scratch, std::string& path);
    // openFile for the grammars: the same text, except that CR LF pairs are left to the scanner,
    // which ends a line at them as at a lone LF, so the text needs no second pass. tokens, when
    // given, receive the text's tokens when they were found ahead, and are left empty otherwise.
    bool readIniFile(const std::string& path, std::string& text, std::vector<CLexer::Token>* tokens = nullptr);
    // Writes the decoded text of a binary file (decoded_) to the temporary file and makes it text.
    bool passThroughTempFile(std::string& text);

    CGameData& store_;
    IMessageSink* sink_ = nullptr;
    CBiniDecompressor decompressor_;
    // Remembers folder listings while a load runs.
    CPathResolver paths_;
    // Reads the next files while one is parsed, during a load.
    CReadAhead readAhead_;
    // Reads a step's last, big file (mbases.ini, empathy.ini) from the step's start: one read
    // ahead with the others would be begun too late to be found ahead of the parser.
    CReadAhead readEarly_;
    char separator_; // the platform's until a load names its install
    std::string fileBytes_;
    std::vector<CLexer::Token> fileTokens_; // of fileBytes_, when found ahead
    // What the next cache write's stamp says, gathered while the INI files are read.
    CacheStamp stamp_;
    // The text of the binary file being decoded; swapped with the text handed out, so both
    // buffers are reused from file to file.
    std::string decoded_;
};
