#pragma once

#include "engine/core/Log.h"

class EventLog;
class GameSession;

// Writes everything the session's game does to the outside (scenes, sounds, settings, platform
// calls) into the event log, stamped with the session's time. The headless driver and the
// browser host record the same lines this way.
void recordSessionEvents(GameSession& session, EventLog& events);

// Sends the engine's log to the event log and to standard error from before the engine starts
// until after it is gone, so that start-up and shut-down lines are kept too; `now` is the time
// stamp, as the caller's last step left it. The game's debug log (the touch points the scenes
// write) goes to the event log, and to standard error only when asked.
class LogToEvents {
public:
    LogToEvents(EventLog& events, const double& now, bool debugToTerminal);
    ~LogToEvents();
    LogToEvents(const LogToEvents&) = delete;
    LogToEvents& operator=(const LogToEvents&) = delete;

private:
    stage::LogSink m_previous;
    stage::LogSink m_previousDebug;
};
