#pragma once

#include "engine/scene/Action.h"

namespace stage {

// An action that happens at once, in the step in which it is reached, using no time.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_done = false;
    }

    double step(double dt) override {
        if (!m_done) {
            m_done = true;
            execute();
        }
        return dt;
    }

    [[nodiscard]] bool isDone() const override { return m_done; }
    [[nodiscard]] double duration() const override { return 0.0; }

protected:
    virtual void execute() = 0;

private:
    bool m_done = false;
};

}  // namespace stage
