#pragma once
#include <iosfwd>
#include <memory>
#include <string_view>

namespace platform {

// The program's standard output and error for UTF-8 text, for the life of the object. On Windows
// a stream that is a console gets its text through the wide console call, since the console's code
// page (866, 1251, ...) cannot show every letter; a file or a pipe gets the bytes unchanged, with
// no line-end translation. Elsewhere the streams stay as they are.
class Utf8StandardStreams {
public:
    Utf8StandardStreams();
    ~Utf8StandardStreams();
    Utf8StandardStreams(const Utf8StandardStreams&) = delete;
    Utf8StandardStreams& operator=(const Utf8StandardStreams&) = delete;

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

// Makes a fault that would end the process unseen (an exception no one catches, on any thread;
// on Windows a processor fault too) write "program: " and what happened to standard error first.
void reportFatalEndsAs(const char* program);

} // namespace platform
