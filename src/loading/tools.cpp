/*
 * Fills the store from a Freelancer install: freelancer.ini gives the file lists, data folder and
 * libraries, then come the loaders, the derived values and the cache file with its stamp. Load
 * drives this and, unless forced, tries the cache first. INI text comes through readIniFile, which
 * asks the two read-ahead queues before the disk, decodes binary files and notes the file in
 * stamp_. The parsing methods share fileBytes_, which the next file overwrites. installDir and
 * separator_ must be set before exePath is used, and dataDir, which loadIni sets, before dataPath.
 */
#include "loading/tools.h"

#include "grammars/freelancer_ini_lexer.h"
#include "loading/derive_fleet.h"
#include "loading/derive_values.h"
#include "loading/file_access.h"
#include "loading/install_paths.h"
#include "model/game_data.h"
#include "platform/process.h"
#include "platform/utf8_path.h"
#include "shell/exceptions.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Shared by the loaders of the process: once both folders have refused the file, a later failure
// in the first returns without a second attempt or message.
std::atomic<bool> CTools::tempFallbackAllowed{true};

namespace {

// One temporary file per process: two loads running at once (two windows, a script beside the
// browser, tests in parallel) must not decode into the same file and read each other's text.
std::string tempFileName()
{
    return "zdrini-" + std::to_string(platform::currentProcessId()) + ".tmp";
}

} // namespace

CTools::CTools(CGameData& store) : store_(store), separator_(separatorFor(""))
{
    // The name is appended as it is, so the folder text has to bring its own closing separator.
    tempFilePath = privateTempDir() + tempFileName();
}

CTools::~CTools()
{
    std::error_code ec;
    // With an error code passed in, a file that was not written or cannot be removed raises no
    // exception in the destructor.
    std::filesystem::remove(platform::pathFromUtf8(tempFilePath), ec);
}

void CTools::postStatus(const std::string& text)
{
    // Without a sink statusText is left alone as well, so it keeps the last text that reached one.
    if (!sink_)
        return;
    statusText = text;
    sink_->postStatus(text);
}

void CTools::showMessage(const std::string& text, MessageIcon icon)
{
    if (sink_)
        sink_->showMessage(text, icon);
}

// installDir, dataDir and cachePath stay, so Load can call this after setting the install. The
// stamp is reset because it must describe only the load that follows.
void CTools::Clear()
{
    for (auto* list : {&groupsFiles, &universeFiles, &shipsFiles, &equipmentFiles, &goodsFiles,
                       &weaponModDbFiles, &marketsFiles, &loadoutsFiles})
        list->clear();
    store_.clear();
    resourceDlls.clear();
    stamp_ = {};
}

bool CTools::Load(const char* dir, bool force)
{
    // The install's folders are listed once per load; the next load sees them afresh.
    struct Remembering {
        CPathResolver& paths;
        explicit Remembering(CPathResolver& p) : paths(p) { paths.remember(true); }
        ~Remembering() { paths.remember(false); }
    } remembering(paths_);
    // Declared after remembering and so destroyed before it: both readers stop before the folder
    // memory is switched off, whether Load returns or throws.
    struct ReadingAhead {
        CReadAhead& files;
        CReadAhead& early;
        ~ReadingAhead()
        {
            files.stop();
            early.stop();
        }
    } readingAhead{readAhead_, readEarly_};
    try {
        if (dir)
            installDir = trimInstallDir(dir);
        separator_ = separatorFor(installDir);
        Clear();
        if (!force && Serialize(false)) {
            postStatus("Last configuration succesfully loaded.");
            return true;
        }
        // A failed cache read may have filled part of the store and replaced the library list.
        Clear();
        // Set after the second Clear, which would wipe it.
        stamp_.install = installIdentity(installDir);
        if (!loadIni()) {
            // Returning here skips Serialize(true), so a wrong folder does not overwrite the
            // cache. loadIni has already reported its own reason.
            showMessage("This does not seem to be the correct Freelancer install directory\n" + installDir);
            return false;
        }
        // Every loader runs even when an earlier one failed. The order matters: a step finds the
        // records of the steps before it by nickname (munitions their weapon types, goods their
        // ships and equipment).
        bool result = true;
        // The call stands left of && so that it runs whatever result holds; with result first, one
        // failure would skip the loaders after it.
        result = loadGroups() && result;
        result = loadBases() && result;
        result = loadGunTypes() && result;
        result = loadShips() && result;
        result = loadEquipment() && result;
        result = loadCommodities() && result;
        result = loadMarkets() && result;
        result = loadFleet() && result;
        deriveValues(store_);
        deriveFleet(store_);
        // Libraries come before folders, because looking them up can list further folders that the
        // stamp should include.
        noteLibraries();
        noteFolders();
        // The flags must be set before Serialize(true) writes the stamp. A load with failures is
        // cached too, marked by LoadFailed.
        if (!result)
            stamp_.flags |= CacheStamp::LoadFailed;
        if (!store_.clashes.empty())
            stamp_.flags |= CacheStamp::NicknamesReplaced;
        Serialize(true);
        if (result)
            postStatus("Freelancer ini files succesfully loaded.");
        return result;
    } catch (...) {
        ReportException(std::current_exception(), "CTools::Load");
        return false;
    }
}

// Gives up an earlier load: installDir changes and Clear empties the store. The cache is neither
// read nor written.
bool CTools::loadIniOnly(const std::string& dir)
{
    installDir = trimInstallDir(dir);
    separator_ = separatorFor(installDir);
    Clear();
    return loadIni();
}

std::string CTools::dataPath(const std::string& entry) const
{
    return joinGamePath(dataDir, entry, separator_);
}

std::string CTools::exePath(std::string_view name) const
{
    std::string folder = installDir;
    folder += separator_;
    folder += "Exe";
    folder += separator_;
    return joinGamePath(folder, name, separator_);
}

bool CTools::loadIni()
{
    const std::string path = exePath("freelancer.ini");
    try {
        if (!readIniFile(path, fileBytes_)) {
            showMessage("Failed to open " + path);
            return false;
        }
        CFreelancerIniLexer::Targets targets;
        targets.groups = &groupsFiles;
        targets.universe = &universeFiles;
        targets.ships = &shipsFiles;
        targets.equipment = &equipmentFiles;
        targets.goods = &goodsFiles;
        targets.weaponModDb = &weaponModDbFiles;
        targets.markets = &marketsFiles;
        targets.loadouts = &loadoutsFiles;
        targets.dlls = &resourceDlls;
        CFreelancerIniLexer lexer(targets);
        if (!lexer.create()) {
            showMessage("Failed to open " + path);
            return false;
        }
        lexer.attach(fileBytes_);
        // The body is empty because the grammar puts what it finds into the targets. The data path
        // is asked for after the loop, so it counts wherever in the file it stands.
        while (lexer.lex() > 0) {
        }
        dataDir = dataDirFor(installDir, lexer.dataPath(), separator_);
        return true;
    } catch (...) {
        ReportException(std::current_exception(), "CTools::loadIni");
        return false;
    }
}

// reset decides what grammar state passes between files: Before drops what an earlier file left,
// After drops what this one leaves, None keeps it. A file that cannot be read returns before
// either reset.
bool CTools::parseFile(CLexer& lexer, const std::string& path, Reset reset)
{
    if (!readIniFile(path, fileBytes_, &fileTokens_)) {
        showMessage("Failed to parse " + path);
        return false;
    }
    if (reset == Reset::Before)
        lexer.reset();
    // The list is empty when no tokens were found ahead or when the file was binary; null then
    // leaves the lexer to find them itself.
    lexer.attach(fileBytes_, fileTokens_.empty() ? nullptr : &fileTokens_);
    while (lexer.lex() > 0) {
    }
    if (reset == Reset::After)
        lexer.reset();
    return true;
}

std::vector<std::string> CTools::dataPaths(const std::vector<std::string>& entries) const
{
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const std::string& entry : entries)
        paths.push_back(dataPath(entry));
    return paths;
}

// Order is kept. A missing file drops out silently here and is reported when parseFile comes to
// it.
std::vector<std::string> CTools::onDisk(const std::vector<std::string>& paths)
{
    std::vector<std::string> found;
    found.reserve(paths.size());
    for (const std::string& path : paths)
        if (auto resolved = paths_.resolve(path))
            found.push_back(std::move(*resolved));
    return found;
}

void CTools::readAhead(const std::vector<std::string>& paths, const CLexer::Grammar& grammar)
{
    // The queue gets resolved paths because readIniFile asks take for the resolved path.
    readAhead_.queue(onDisk(paths), &grammar);
}

void CTools::readEarly(const std::string& path, const CLexer::Grammar& grammar)
{
    readEarly_.queue(onDisk({path}), &grammar);
}

bool CTools::parseList(CLexer& lexer, const std::vector<std::string>& files, const char* context)
{
    if (!lexer.create())
        return true;
    const std::vector<std::string> paths = dataPaths(files);
    readAhead(paths, lexer.grammar());
    bool result = true;
    for (const std::string& path : paths) {
        try {
            result = parseFile(lexer, path, Reset::After) && result;
        } catch (...) {
            ReportException(std::current_exception(), context);
            result = false;
        }
    }
    return result;
}

bool CTools::openFile(const std::string& path, std::string& text)
{
    if (!readIniFile(path, text))
        return false;
    // Done after decoding, so plain and decoded text are treated alike.
    toTextMode(text);
    return true;
}

bool CTools::readIniFile(const std::string& path, std::string& text, std::vector<CLexer::Token>* tokens)
{
    std::vector<CLexer::Token> unwanted;
    std::vector<CLexer::Token>& found = tokens ? *tokens : unwanted;
    // Tokens left from the previous file would not match the new text.
    found.clear();
    postStatus("Loading " + path);
    try {
        const auto resolved = paths_.resolve(path);
        std::optional<FileState> state;
        bool read = false;
        // A file taken from a queue is not read again here, even when its early read failed: read
        // carries that outcome, and state the size and time noted with it.
        if (resolved && (readAhead_.take(*resolved, text, found, state, read) ||
                         readEarly_.take(*resolved, text, found, state, read))) {
            noteRead(path, resolved, state);
        } else {
            // Taken before the file is read: a change made while it is read shows at the next start.
            noteRead(path, resolved, resolved ? statFile(*resolved) : std::nullopt);
            read = resolved && readWholeFile(*resolved, text);
        }
        if (!read)
            return false;
        if (!CBiniDecompressor::isBini(text))
            return true;
        // Tokens found ahead belong to the binary bytes, not to the text about to be decoded from
        // them.
        found.clear();
        decoded_.clear();
        // The decoded text starts with a line of its own holding the path behind a semicolon, the
        // INI comment sign.
        decoded_.append(";").append(path).append("\n");
        if (!decompressor_.Decompress(text, decoded_, sink_))
            return false;
        return passThroughTempFile(text);
    } catch (...) {
        ReportException(std::current_exception(), "CTools::openFile");
        return false;
    }
}

void CTools::noteRead(const std::string& path, const std::optional<std::string>& resolved,
                      std::optional<FileState> state)
{
    // A file that was not found is noted too, under the path asked for and without a state.
    stamp_.files.push_back({resolved ? *resolved : path, path, state});
}

// The libraries are only looked up and their state taken, not loaded.
void CTools::noteLibraries()
{
    for (const ResourceDll& entry : resourceDlls) {
        const std::string path = exePath(entry.name);
        const auto resolved = paths_.resolve(path);
        noteRead(path, resolved, resolved ? statFile(*resolved) : std::nullopt);
    }
}

void CTools::noteFolders()
{
    if (const auto install = paths_.resolve(installDir))
        stamp_.folders = paths_.listedFolders(*install);
}

bool CTools::passThroughTempFile(std::string& text)
{
    if (!writePrivateFile(tempFilePath, decoded_)) {
        if (!tempFallbackAllowed.load())
            return false;
        // The new path is kept, so later files go straight to the program's folder and the
        // destructor removes the file from there.
        tempFilePath = programFolder() + tempFileName();
        if (!writePrivateFile(tempFilePath, decoded_)) {
            tempFallbackAllowed = false;
            showMessage("Cannot create temporary file, nor in windows' temp folder neither in applications' folder.");
            return false;
        }
    }
    // What the file now holds is the text just decoded: hand that over instead of reading it back,
    // so the text is decoded once and copied nowhere, and another program of this user decoding
    // into the same file at the same moment cannot change what this load reads.
    text.swap(decoded_);
    return true;
}
