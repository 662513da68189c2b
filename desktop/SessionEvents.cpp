/*
 * Routes what a running game does into the event log through callbacks. recordSessionEvents hooks
 * scene changes, sounds, stored settings and platform calls, while LogToEvents swaps the engine's
 * two log sinks for its lifetime. The callbacks hold references, so the log, the session and the
 * time stamp must outlive their last call.
 */
#include "desktop/SessionEvents.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/EventLog.h"
#include "desktop/GameSession.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

void recordSessionEvents(GameSession& session, EventLog& events) {
    stage::Engine& engine = session.engine();
    engine.director().setSceneObserver([&events, &session](stage::Scene& scene) {
        // A scene is logged under the type of its first child, its layer, or under its own type
        // when it has no children.
        const std::string_view name =
            scene.children().empty() ? scene.typeName() : scene.children().front()->typeName();
        events.scene(session.now(), name);
    });
    engine.audio().setObserver(
        [&events, &session](const stage::AudioCall& call) { events.sound(session.now(), call); });
    engine.store().setObserver(
        [&events, &session](const std::string& key, const stage::KeyValueStore::Value& value) {
            events.store(session.now(), key, value);
        });
    stage::JniHelper::instance().setObserver([&events, &session](const std::string&,
                                                                 const std::string& method,
                                                                 const std::optional<std::string>& argument) {
        events.bridge(session.now(), method, argument);
    });
}

namespace {

void toTerminal(std::string_view line) {
    // The precision bounds the print because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

// `now` is captured by reference, so each line is stamped with its value at that moment, not at
// construction.
LogToEvents::LogToEvents(EventLog& events, const double& now, bool debugToTerminal)
    : m_previous(stage::setLogSink([&events, &now](std::string_view line) {
          events.log(now, line);
          toTerminal(line);
      })),
      m_previousDebug(stage::setDebugLogSink([&events, &now, debugToTerminal](std::string_view line) {
          events.log(now, line);
          if (debugToTerminal) toTerminal(line);
      })) {}

// Puts back the sinks that were in place before, so nested instances must be destroyed innermost
// first.
LogToEvents::~LogToEvents() {
    stage::setDebugLogSink(std::move(m_previousDebug));
    stage::setLogSink(std::move(m_previous));
}
