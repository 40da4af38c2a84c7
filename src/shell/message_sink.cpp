/*
 * Holds the report sink in an atomic pointer, so threads may set and read it without a lock; the
 * sink is not owned here.
 */
#include "shell/message_sink.h"

#include <atomic>

namespace {
std::atomic<IMessageSink*> g_reportSink{nullptr};
}

void setReportSink(IMessageSink* sink) { g_reportSink.store(sink); }
IMessageSink* reportSink() { return g_reportSink.load(); }
