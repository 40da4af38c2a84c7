#include "loading/tools.h"

#include "loading/derive_values.h"
#include "loading/file_access.h"
#include "model/cache_file.h"
#include "model/game_data.h"
#include "platform/file_io.h"
#include "shell/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <thread>

namespace {

} // namespace

void CTools::reportCacheOpenFailure(int code)
{
    // A cache that is not there yet is no error.
    if (code == ENOENT)
        return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(code));
    showMessage("Cannot open file " + cachePath + "\nError code " + buf, MessageIcon::Stop);
}

bool CTools::Serialize(bool write)
{
    if (cachePath.empty())
        return false;
    try {
        if (write) {
            postStatus("Saving data to " + cachePath + ", please wait...");
            const std::string bytes = cache::write(store_, resourceDlls);
            try {
                platform::writeFileAtomically(std::filesystem::path(cachePath), bytes);
                return true;
            } catch (const platform::FileWriteError& e) {
                if (e.notCreated())
                    reportCacheOpenFailure(e.code().value());
                else
                    showMessage("Error writing data file\n" + cachePath, MessageIcon::Stop);
                return false;
            }
        }

        postStatus("Reading last loaded configuration from " + cachePath + ", please wait...");
        std::this_thread::yield();
        errno = 0;
        const CFileBytes file(cachePath);
        if (!file.ok()) {
            reportCacheOpenFailure(errno);
            return false;
        }
        cache::PendingKeys pending;
        switch (cache::read(file.bytes(), store_, resourceDlls, pending)) {
        case cache::ReadResult::OtherVersion:
            return false;
        case cache::ReadResult::Error:
            showMessage("Error reading data file\n" + cachePath, MessageIcon::Stop);
            return false;
        case cache::ReadResult::Ok:
            break;
        }
        deriveValues(store_);
        if (!cache::resolveKeys(store_, pending)) {
            showMessage("Error reading data file\n" + cachePath, MessageIcon::Stop);
            return false;
        }
        return true;
    } catch (...) {
        ReportException(std::current_exception(), "CTools::Serialize");
        return false;
    }
}
