#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

// The exception family every operation catches at its top.
class CException : public std::exception {
public:
    // The class name that reports show for exceptions without a description of their own.
    virtual const char* className() const { return "CException"; }
    const char* what() const noexcept override { return className(); }
};

// A processor or operating-system fault turned into an exception.
class CStructuredException : public CException {
public:
    CStructuredException(uint32_t code, uintptr_t address, std::size_t paramCount = 0,
                         uintptr_t param0 = 0, uintptr_t param1 = 0);

    const char* className() const override { return "CStructuredException"; }
    uint32_t code() const { return code_; }

    // Appends a space and the fault's description to text; always true.
    bool GetDescription(std::string& text) const;
    // Copies the description (which starts with a space) into buffer when it fits.
    bool GetErrorMessage(char* buffer, std::size_t capacity, unsigned* helpContext) const;
    // Shows "Exception" + the description through the report sink; returns the box's answer.
    int ReportError() const;

private:
    uint32_t code_;
    uintptr_t address_;
    std::size_t paramCount_;
    uintptr_t params_[2];
};

// Appends the description of an exception to text: a structured exception's description, else
// the name of its class.
void DescribeException(const std::exception_ptr& e, std::string& text);

// The one report function: builds context + " Exception raised " + description, keeps it as the
// program-wide error text and shows it with the stop icon when showBox is set. Never throws.
void ReportException(const std::exception_ptr& e, const char* context, bool showBox = true);

// The text of the last report.
std::string lastErrorText();
