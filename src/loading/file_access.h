#pragma once
#include <string>
#include <string_view>

// Reads a whole file; false when it cannot be opened or read. Only regular files are read: a
// folder (EISDIR) or a FIFO, socket or device (EINVAL) is refused without waiting on it.
bool readWholeFile(const std::string& path, std::string& out);

class CBlockSource;

// How readCompleteFile went.
enum class WholeRead { Complete,
                       Failed,
                       CutShort };

// Reads a whole file as readWholeFile does, with plain reads into memory taken from memory (whose
// large regions fill with few page faults), never a mapping of the file: a file that another
// program cuts short while it is read is then CutShort, where a mapping would fault. bytes views
// what was read. Failed, with errno set, when it cannot be opened or read.
WholeRead readCompleteFile(const std::string& path, CBlockSource& memory, std::string_view& bytes);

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
