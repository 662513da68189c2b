#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "desktop/Script.h"

class GameSession;
namespace stage {
class Director;
}

// Plays a script's input into a session, headless or in the window, frame by frame: an event due
// at T takes effect in the first frame at or after T, before that frame's step. The same script
// therefore gives the same run at any pace.
class ScriptPlayer {
public:
    ScriptPlayer() = default;

    // Reads and checks the script file; a refusal names the file and, for a bad line, the line.
    [[nodiscard]] static std::variant<ScriptPlayer, std::string> load(const std::string& path);

    // The frame at or after a moment, bounded to the longest run.
    [[nodiscard]] static std::uint64_t frameAt(double seconds);

    // The first touch that no finger could give: one outside the window. Known only once the
    // game has set its design size, at launch.
    [[nodiscard]] std::optional<std::string> touchOutsideTheWindow(const stage::Director& director) const;

    // Gives the session every event due by its current frame.
    void applyDue(GameSession& session);
    [[nodiscard]] bool isFinished() const { return m_next >= m_script.events().size(); }

    [[nodiscard]] const Script& script() const { return m_script; }
    [[nodiscard]] const std::string& path() const { return m_path; }

    // What one script event does to a session.
    static void apply(GameSession& session, const ScriptEvent& event);

private:
    ScriptPlayer(std::string path, Script script) : m_path(std::move(path)), m_script(std::move(script)) {}
    [[nodiscard]] std::string lineProblem(const ScriptError& error) const;

    std::string m_path;
    Script m_script;
    std::size_t m_next = 0;
};
