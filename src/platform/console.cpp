/*
 * Carries UTF-8 text to the standard streams and reports a fatal end of the program on standard
 * error. On Windows, Utf8StandardStreams puts its own buffers under cout and cerr, which send
 * UTF-16 to a console and plain bytes elsewhere, and puts the old buffers back when it is
 * destroyed. reportFatalEndsAs works apart from that: its handlers write one line through
 * writeError, past those buffers.
 */
#include "platform/console.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <streambuf>
#include <string>

#ifdef _WIN32
#include "platform/utf16.h"

#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

// Holds the caller's pointer, not a copy, so the string must stay valid until the process ends.
const char* gProgram = "";

// Straight to the error stream's handle, without the C++ streams, which may be what failed.
void writeError(std::string_view text)
{
#ifdef _WIN32
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only for a console, so it doubles as the test for one.
    if (GetConsoleMode(handle, &mode)) {
        const std::u16string wide = utf8ToUtf16(text);
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
#else
    while (!text.empty()) {
        // write may take only part of the text, so the loop sends the rest. An error ends it
        // silently, as there is nowhere left to report it.
        const ssize_t n = ::write(2, text.data(), text.size());
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
#endif
}

[[noreturn]] void onTerminate()
{
    std::string text = std::string(gProgram) + ": ended by ";
    try {
        // Rethrowing is how the exception's type and message are reached. The pointer is null when
        // terminate was called with no exception in flight.
        const std::exception_ptr current = std::current_exception();
        if (current)
            std::rethrow_exception(current);
        text += "a call to terminate";
    } catch (const std::exception& e) {
        text += std::string("an exception: ") + e.what();
    } catch (...) {
        text += "an exception of unknown type";
    }
    writeError(text + "\n");
    // A terminate handler must not return. _Exit also skips destructors and atexit handlers, which
    // could fail again in the state the program is in.
    std::_Exit(EXIT_FAILURE);
}

#ifdef _WIN32
LONG WINAPI onFault(EXCEPTION_POINTERS* info)
{
    // A fixed buffer needs no heap, which may be damaged after a fault; snprintf cuts a longer
    // line short.
    char text[160];
    std::snprintf(text, sizeof text, "%s: ended by the processor fault 0x%08lx at %p\n", gProgram,
                  static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode), info->ExceptionRecord->ExceptionAddress);
    writeError(text);
    return EXCEPTION_EXECUTE_HANDLER;
}

// One standard stream: UTF-8 text to a console through WriteConsoleW, else bytes through
// WriteFile.
class StandardStreamBuffer : public std::streambuf {
public:
    explicit StandardStreamBuffer(DWORD which) : handle_(GetStdHandle(which))
    {
        DWORD mode = 0;
        // A program without a console may have no handle at all, so both empty forms are ruled out
        // first.
        console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    ~StandardStreamBuffer() override { sync(); }
    StandardStreamBuffer(const StandardStreamBuffer&) = delete;
    StandardStreamBuffer& operator=(const StandardStreamBuffer&) = delete;

protected:
    // Runs when the buffer is full. writePending leaves at most three bytes behind, so there is
    // room for c afterwards.
    int_type overflow(int_type c) override
    {
        if (!writePending())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return writePending() ? 0 : -1; }

private:
    // The length of text without a UTF-8 sequence cut short at its end, which waits for its rest.
    static std::size_t wholeCharacters(std::string_view text)
    {
        // Looks back for the lead byte of the last character. Text ending in E2 82 finds E2 at
        // back 2, which needs 3 bytes, so those two are held back.
        for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
            const auto byte = static_cast<unsigned char>(text[text.size() - back]);
            if ((byte & 0xC0) == 0x80)
                continue; // a continuation byte: its lead is further back
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3
                                                      : byte >= 0xC0   ? 2
                                                                       : 1;
            return length > back ? text.size() - back : text.size();
        }
        // Reached for empty text, or when only continuation bytes were seen: the end of a whole
        // four-byte character, or malformed text that waiting would not mend.
        return text.size();
    }

    bool writePending()
    {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t ready = console_ ? wholeCharacters(pending) : pending.size();
        const bool ok = console_ ? writeConsole(pending.substr(0, ready)) : writeBytes(pending);
        const std::size_t kept = console_ ? pending.size() - ready : 0;
        // The cut-off character moves to the front and pbump places the next byte behind it. This
        // happens after a failed write too, so the ready bytes are dropped and not tried again.
        std::char_traits<char>::move(buffer_, pending.data() + ready, kept);
        setp(buffer_, buffer_ + sizeof buffer_);
        pbump(static_cast<int>(kept));
        return ok;
    }

    bool writeConsole(std::string_view text) const
    {
        const std::u16string wide = utf8ToUtf16(text);
        for (std::size_t at = 0; at < wide.size();) {
            DWORD written = 0;
            // The console may accept only part. Zero units written counts as failure, since the
            // loop would otherwise not end.
            if (!WriteConsoleW(handle_, wide.data() + at, static_cast<DWORD>(wide.size() - at), &written, nullptr) || written == 0)
                return false;
            at += written;
        }
        return true;
    }

    bool writeBytes(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
                return false;
            bytes.remove_prefix(written);
        }
        return true;
    }

    HANDLE handle_;
    bool console_ = false;
    char buffer_[4096];
};
#endif

} // namespace

#ifdef _WIN32
struct Utf8StandardStreams::Buffers {
    StandardStreamBuffer output{STD_OUTPUT_HANDLE};
    StandardStreamBuffer error{STD_ERROR_HANDLE};
    std::streambuf* oldOutput = nullptr;
    std::streambuf* oldError = nullptr;
};

Utf8StandardStreams::Utf8StandardStreams() : buffers_(std::make_unique<Buffers>())
{
    buffers_->oldOutput = std::cout.rdbuf(&buffers_->output);
    buffers_->oldError = std::cerr.rdbuf(&buffers_->error);
}

Utf8StandardStreams::~Utf8StandardStreams()
{
    // The flush must come while the own buffers are still attached. The old ones go back before
    // buffers_ is freed, so that cout and cerr do not point at destroyed objects.
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(buffers_->oldOutput);
    std::cerr.rdbuf(buffers_->oldError);
}
#else
struct Utf8StandardStreams::Buffers {};

Utf8StandardStreams::Utf8StandardStreams() = default;
Utf8StandardStreams::~Utf8StandardStreams() = default;
#endif

void reportFatalEndsAs(const char* program)
{
    gProgram = program;
    std::set_terminate(onTerminate);
#ifdef _WIN32
    SetUnhandledExceptionFilter(onFault);
#endif
}

} // namespace platform
