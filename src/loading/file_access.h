#pragma once
#include <string>
#include <string_view>

// Reads a whole file; false when it cannot be opened or read. Only regular files are read: a
// folder (EISDIR) or a FIFO, socket or device (EINVAL) is refused without waiting on it.
bool readWholeFile(const std::string& path, std::string& out);

// A whole file's bytes, mapped into memory where the platform can (no copy, no zeroed buffer),
// else read. Empty when the file could not be opened or read, with errno set; only regular files
// are opened, as by readWholeFile.
class CFileBytes {
public:
    explicit CFileBytes(const std::string& path);
    ~CFileBytes();
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    bool ok() const { return ok_; }
    std::string_view bytes() const { return bytes_; }

private:
    bool ok_ = false;
    std::string_view bytes_;
    void* mapping_ = nullptr;
    std::string read_;
};

// What a text-mode read gives: every CR LF becomes LF.
void toTextMode(std::string& bytes);

// A folder only this user can write: $TMPDIR (else /tmp) + "/zedrin-" + uid, created with mode 0700
// and refused when it is a link, belongs to someone else or is open to others. Empty when none.
// On Windows, the system's temporary folder.
std::string privateTempDir();

// Writes data to path, replacing its content, without following a link at path and readable by
// this user only. False on any failure, and for anything but a regular file at path.
bool writePrivateFile(const std::string& path, std::string_view data);

// The folder of the running program, with a trailing separator.
std::string programFolder();

// The system's text for the last error of the calling thread.
std::string lastSystemErrorText();
