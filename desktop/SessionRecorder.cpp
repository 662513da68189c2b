/*
 * Turns live input into script lines on disk. open() makes the file and puts the header in it;
 * from then on the input methods all go through write(), which formats one ScriptEvent and flushes
 * it. m_fingerDown, shared by touch() and background(), decides which touch phases are recorded.
 */
#include "desktop/SessionRecorder.h"

std::optional<SessionRecorder> SessionRecorder::open(const std::string& path, const std::string& header) {
    // Mode "w" empties a file already at this path.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return std::nullopt;
    SessionRecorder recorder(file);
    std::fputs(header.c_str(), file);
    std::fflush(file);
    return recorder;
}

std::string SessionRecorder::header(int width, int height, std::uint64_t seed, bool offline) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string seedText = std::to_string(seed);
    // For 800x600, seed 7 and offline, the first line ends "at 800x600 with seed 7, offline;
    // replay with". Both lines start with '#'.
    return "# Recorded in the window at " + size + " with seed " + seedText + (offline ? ", offline" : "") +
           "; replay with\n# velvetlantern --headless" + (offline ? " --offline" : "") + " --size " + size +
           " --seed " + seedText + " --script FILE\n";
}

void SessionRecorder::touch(double time, stage::TouchPhase phase, stage::Vec2 designPoint) {
    using Phase = stage::TouchPhase;
    if (phase == Phase::Began) {
        m_fingerDown = true;
        write(time, ScriptEvent::Kind::Down, designPoint);
        return;
    }
    if (!m_fingerDown) return;
    if (phase == Phase::Moved) {
        write(time, ScriptEvent::Kind::Move, designPoint);
        return;
    }
    // Ended becomes Up, and whatever phase is left becomes Cancel.
    m_fingerDown = false;
    write(time, phase == Phase::Ended ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Cancel, designPoint);
}

void SessionRecorder::backKey(double time) {
    write(time, ScriptEvent::Kind::KeyBack);
}

void SessionRecorder::background(double time) {
    // No Up or Cancel is written here; a late Ended for this finger is then dropped by touch().
    m_fingerDown = false;
    write(time, ScriptEvent::Kind::Background);
}

void SessionRecorder::foreground(double time) {
    write(time, ScriptEvent::Kind::Foreground);
}

void SessionRecorder::write(double time, ScriptEvent::Kind kind, stage::Vec2 point) {
    ScriptEvent event;
    event.time = time;
    event.kind = kind;
    event.point = point;
    std::fputs(Script::format(event).c_str(), m_file.get());
    std::fputc('\n', m_file.get());
    // Each line as it happens: a session that ends abruptly keeps all it did.
    std::fflush(m_file.get());
}
