/*
 * Sends log text to replaceable sinks. logLine() tags its text and hands it to emit(), which falls
 * back to stderr, while debugLog() tries its own sink before emit().
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace stage {
namespace {

LogSink& currentSink() {
    // Made on first use, so logging during static initialisation finds it constructed.
    static LogSink sink;
    return sink;
}

LogSink& debugSink() {
    static LogSink sink;
    return sink;
}

void emit(std::string_view line) {
    if (const LogSink& sink = currentSink()) {
        sink(line);
        return;
    }
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

void logLine(std::string_view module, std::string_view text) {
    std::string line;
    line.reserve(module.size() + text.size() + 3);
    line.append("[").append(module).append("] ").append(text);
    emit(line);
}

void debugLog(std::string_view text) {
    if (const LogSink& sink = debugSink()) {
        sink(text);
        return;
    }
    emit(text);
}

LogSink setLogSink(LogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

LogSink setDebugLogSink(LogSink sink) {
    return std::exchange(debugSink(), std::move(sink));
}

}  // namespace stage
