#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace stage {

// Receives every log line; the default sink writes to stderr.
using LogSink = std::function<void(std::string_view line)>;

// Writes one line tagged with the module that produced it, e.g. "[texture] cannot read x.png".
void logLine(std::string_view module, std::string_view text);

// The game's own debug log (untagged), as the scenes write touch points to it.
void debugLog(std::string_view text);

// Replaces the sink; an empty sink restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Replaces the sink of the game's debug log alone; an empty sink (the default) sends its lines
// to the log sink with every other line. Returns the previous sink.
LogSink setDebugLogSink(LogSink sink);

}  // namespace stage
