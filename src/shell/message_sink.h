#pragma once
#include <string>

// Where the core's messages, status texts and exception reports go. The GUI shows boxes and the
// status bar on its own thread, the CLI prints to stderr, tests record.
enum class MessageIcon { None,
                         Exclamation,
                         Stop };

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // A message box with the caption "Zedrin".
    virtual void showMessage(const std::string& text, MessageIcon icon) = 0;
    virtual void postStatus(const std::string& text) = 0;
};

// The process-wide sink used by exception reports; null drops the boxes.
void setReportSink(IMessageSink* sink);
IMessageSink* reportSink();
