#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace stage {

// A running scene holding one sprite, driven by the real action manager in exact 1/60 s frames.
class ActionStage : public ::testing::Test {
protected:
    ActionStage() : scene(Scene::create()), sprite(Sprite::create()) {
        headless.director().runWithScene(scene);
        scene->addChild(sprite);
    }

    // Steps frame by frame until the sprite runs no action (at most `limit` frames); returns
    // the number of frames that took.
    int framesUntilIdle(int limit = 10000) {
        int frames = 0;
        while (sprite->numberOfRunningActions() > 0 && frames < limit) {
            headless.step();
            ++frames;
        }
        return frames;
    }

    HeadlessEngine headless;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Sprite> sprite;
};

// Every property an action may change, so that a test can check that an action changed what it
// should and nothing else.
struct NodeState {
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    std::uint8_t opacity = 255;
    Color3B color;
    bool visible = true;
    bool flippedX = false;
    bool flippedY = false;

    bool operator==(const NodeState&) const = default;

    static NodeState of(const Sprite& sprite) {
        return {sprite.position(),  sprite.scaleX(),     sprite.scaleY(),
                sprite.rotation(),  sprite.opacity(),    sprite.color(),
                sprite.isVisible(), sprite.isFlippedX(), sprite.isFlippedY()};
    }

    void applyTo(Sprite& sprite) const {
        sprite.setPosition(position);
        sprite.setScale(scaleX, scaleY);
        sprite.setRotation(rotation);
        sprite.setOpacity(opacity);
        sprite.setColor(color);
        sprite.setVisible(visible);
        sprite.setFlippedX(flippedX);
        sprite.setFlippedY(flippedY);
    }
};

inline void PrintTo(const NodeState& s, std::ostream* os) {
    *os << "{pos (" << s.position.x << ", " << s.position.y << ") scale (" << s.scaleX << ", " << s.scaleY
        << ") rot " << s.rotation << " opacity " << int{s.opacity} << " color (" << int{s.color.r} << ", "
        << int{s.color.g} << ", " << int{s.color.b} << ") visible " << s.visible << " flip " << s.flippedX
        << s.flippedY << "}";
}

inline void PrintTo(Vec2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}

// A timed action that records how it is driven, for checking what composites do to the actions
// they hold.
class ProbeAction final : public ActionInterval {
public:
    struct Log {
        int starts = 0;
        int stops = 0;
        float lastT = -1.0f;
    };

    ProbeAction(double duration, Log& log) : ActionInterval(duration), m_log(log) {}

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++m_log.starts;
    }
    void stop() override {
        ++m_log.stops;
        ActionInterval::stop();
    }
    void update(float t) override { m_log.lastT = t; }
    [[nodiscard]] std::unique_ptr<Action> clone() const override {
        return std::make_unique<ProbeAction>(duration(), m_log);
    }
    [[nodiscard]] std::unique_ptr<Action> reverse() const override { return clone(); }

private:
    Log& m_log;
};

}  // namespace stage
