#pragma once

#include <algorithm>

#include "engine/scene/Action.h"

namespace stage {

// An action spread over a duration: subclasses implement update(t) for t in [0, 1].
class ActionInterval : public Action {
public:
    explicit ActionInterval(double duration) : m_duration(std::max(0.0, duration)) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_elapsed = 0.0;
        m_done = false;
        m_started = false;
    }

    double step(double dt) override {
        if (m_done) return dt;
        if (!m_started) {
            m_started = true;
            onFirstStep();
        }
        m_elapsed += std::max(0.0, dt);
        if (m_elapsed + kTimeEpsilon >= m_duration) {
            m_done = true;
            update(1.0f);
            return std::max(0.0, m_elapsed - m_duration);
        }
        update(static_cast<float>(m_elapsed / m_duration));
        return 0.0;
    }

    [[nodiscard]] bool isDone() const override { return m_done; }
    [[nodiscard]] double duration() const override { return m_duration; }
    [[nodiscard]] double elapsed() const { return m_elapsed; }

    // Sets the state for progress t (0 = start, 1 = end); easing wrappers call it directly.
    virtual void update(float t) = 0;

protected:
    // Runs just before the first update; rarely needed (startWithTarget reads the start state).
    virtual void onFirstStep() {}

private:
    double m_duration;
    double m_elapsed = 0.0;
    bool m_done = false;
    bool m_started = false;
};

}  // namespace stage
