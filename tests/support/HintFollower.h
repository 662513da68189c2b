#pragma once

#include <string>
#include <vector>

class PackGame;
struct Hint;

// A player who does only what the hint hand shows: waits for the hand, then takes its action with
// one finger (a tap, or a drag along its path in small moves, holding at its end as long as it
// says), and again, until the level is complete.
class HintFollower {
public:
    // The longest the hand may keep a waiting child waiting.
    static constexpr double kPatience = 7.0;

    explicit HintFollower(PackGame& game) : m_game(game) {}

    // Steps until the running activity's hand shows, for at most kPatience seconds of idling;
    // true if it came. The wait is written down against the running scene.
    bool waitForHand();
    // Takes `hint` as a finger would.
    void take(const Hint& hint);
    // Follows the hands of the running level until `finalScene` runs and shows its Next, taking
    // at most `actions` hints; true if it got there.
    bool playToCompletion(const std::string& finalScene, int actions);

    struct Wait {
        std::string scene;
        double seconds;
    };
    // Every wait for a hand so far, in order.
    [[nodiscard]] const std::vector<Wait>& waits() const { return m_waits; }
    [[nodiscard]] int actionsTaken() const { return m_actions; }

private:
    [[nodiscard]] bool isComplete(const std::string& finalScene) const;

    PackGame& m_game;
    std::vector<Wait> m_waits;
    int m_actions = 0;
};
