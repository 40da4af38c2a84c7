/*
 * Turns a caught exception into text, keeps that text and shows it through the report sink.
 * ReportException passes the exception pointer to DescribeException, which rethrows it to learn
 * its class; a structured exception then appends its own fault description. The finished text is
 * stored under g_reportLock before a box is shown, so lastErrorText has it even when no sink is
 * set or no box is wanted.
 */
#include "shell/exceptions.h"

#include "shell/message_sink.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <typeinfo>

#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#endif

namespace {

std::mutex g_reportLock;
std::string g_errorText;

// Null means the code has no name here. 0xC0000005 is left out because GetDescription handles it
// before asking.
const char* exceptionName(uint32_t code)
{
    switch (code) {
    case 0x80000001: return "GUARD_PAGE";
    case 0x80000002: return "DATATYPE_MISALIGNMENT";
    case 0x80000003: return "BREAKPOINT";
    case 0x80000004: return "SINGLE_STEP";
    case 0xC0000006: return "IN_PAGE_ERROR";
    case 0xC0000008: return "INVALID_HANDLE";
    case 0xC000001D: return "ILLEGAL_INSTRUCTION";
    case 0xC0000025: return "NONCONTINUABLE_EXCEPTION";
    case 0xC0000026: return "INVALID_DISPOSITION";
    case 0xC000008C: return "ARRAY_BOUNDS_EXCEEDED";
    case 0xC000008D: return "FLT_DENORMAL_OPERAND";
    case 0xC000008E: return "FLT_DIVIDE_BY_ZERO";
    case 0xC000008F: return "FLT_INEXACT_RESULT";
    case 0xC0000090: return "FLT_INVALID_OPERATION";
    case 0xC0000091: return "FLT_OVERFLOW";
    case 0xC0000092: return "FLT_STACK_CHECK";
    case 0xC0000093: return "FLT_UNDERFLOW";
    case 0xC0000094: return "INT_DIVIDE_BY_ZERO";
    case 0xC0000095: return "INT_OVERFLOW";
    case 0xC0000096: return "PRIV_INSTRUCTION";
    case 0xC00000FD: return "STACK_OVERFLOW";
    default: return nullptr;
    }
}

std::string demangledName(const std::type_info& type)
{
#if defined(__GNUG__)
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        // The demangled name is allocated with malloc, so it is copied and then released with
        // free, not delete.
        std::string result(name);
        std::free(name);
        return result;
    }
#endif
    // Reached with other compilers, or when demangling fails: the name as the compiler spells it.
    return type.name();
}

} // namespace

CStructuredException::CStructuredException(uint32_t code, uintptr_t address, std::size_t paramCount,
                                           uintptr_t param0, uintptr_t param1)
    : code_(code), address_(address), paramCount_(paramCount), params_{param0, param1}
{
}

bool CStructuredException::GetDescription(std::string& text) const
{
    // Swallows a failure while building the text, such as a failed allocation, so that describing
    // one fault does not raise another.
    try {
        char buf[160];
        const auto addr = static_cast<unsigned long long>(address_);
        std::string desc;
        if (code_ == 0xC0000005) {
            // The precision pads to at least eight digits and cuts nothing: address 0x401000
            // prints as 0x00401000, and a longer 64-bit address prints whole.
            std::snprintf(buf, sizeof buf, "ACCESS_VIOLATION (0x%.8" PRIx32 ") at address 0x%.8llx",
                          code_, addr);
            desc = buf;
            // The first parameter tells the kind of access and the second the memory address, so
            // the line is added only when both were supplied.
            if (paramCount_ >= 2) {
                std::snprintf(buf, sizeof buf, "\nMemory (0x%.8llx) could not be %s.",
                              static_cast<unsigned long long>(params_[1]),
                              params_[0] == 0 ? "read" : "written");
                desc += buf;
            }
        } else if (const char* name = exceptionName(code_)) {
            std::snprintf(buf, sizeof buf, "%s (0x%.8" PRIx32 ") at address 0x%.8llx.", name, code_, addr);
            desc = buf;
        } else {
            std::snprintf(buf, sizeof buf, "(0x%.8" PRIx32 ") at address 0x%.8llx.", code_, addr);
            desc = buf;
        }
        if (!desc.empty()) {
            text += ' ';
            text += desc;
        }
    } catch (...) {
    }
    return true;
}

bool CStructuredException::GetErrorMessage(char* buffer, std::size_t capacity, unsigned* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    std::string desc;
    GetDescription(desc);
    // Strictly less, to leave room for the terminating null: 99 characters need a capacity of 100.
    // A longer description is not truncated; the buffer gets an empty string, and with capacity 0
    // it is not touched.
    if (desc.size() < capacity) {
        std::memcpy(buffer, desc.c_str(), desc.size() + 1);
        return true;
    }
    if (capacity > 0)
        buffer[0] = '\0';
    return false;
}

int CStructuredException::ReportError() const
{
    std::string text = "Exception ";
    GetDescription(text);
    if (IMessageSink* sink = reportSink())
        sink->showMessage(text, MessageIcon::Stop);
    return 1;
}

void DescribeException(const std::exception_ptr& e, std::string& text)
{
    // Rethrowing a null pointer is undefined behaviour, so text stays as it was.
    if (!e)
        return;
    try {
        // The handlers run from derived to base: CStructuredException is a CException, which is a
        // std::exception, as is bad_alloc. Moving a base class up would hide the handlers after
        // it.
        std::rethrow_exception(e);
    } catch (const CStructuredException& se) {
        se.GetDescription(text);
    } catch (const CException& ce) {
        text += ce.className();
    } catch (const std::bad_alloc&) {
        // The framework's name for running out of memory.
        text += "CMemoryException";
    } catch (const std::exception& other) {
        text += demangledName(typeid(other));
    } catch (...) {
        text += "unknown exception";
    }
}

void ReportException(const std::exception_ptr& e, const char* context, bool showBox)
{
    try {
        // A null context drops the whole report: no box, and the stored text keeps its previous
        // value.
        if (!context)
            return;
        std::string text = context;
        text += " Exception raised ";
        DescribeException(e, text);
        {
            std::lock_guard lock(g_reportLock);
            g_errorText = text;
        }
        // Outside the lock: a thread's box waits for the window's thread, which may report too.
        if (showBox)
            if (IMessageSink* sink = reportSink())
                sink->showMessage(text, MessageIcon::Stop);
    } catch (...) {
    }
}

std::string lastErrorText()
{
    // The copy is made while the lock is held, so a report on another thread cannot change the
    // string halfway.
    std::lock_guard lock(g_reportLock);
    return g_errorText;
}
