#include "tests/support/HintFollower.h"

#include <algorithm>
#include <cmath>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/Hint.h"
#include "activities/frame/HintHand.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PackGame.h"

using stage::Vec2;

namespace {

// A steady finger: moves of a few units, two to a frame, as a touch screen reports them.
constexpr float kMoveUnits = 4.0f;
constexpr int kMovesPerFrame = 2;
constexpr double kStep = stage::HeadlessEngine::kStep;

HintHand* handOf(PackGame& game) {
    const auto* frame = game.layer<ActivityFrame>();
    return frame != nullptr ? frame->hintHand() : nullptr;
}

}  // namespace

bool HintFollower::waitForHand() {
    // The wait starts once the scene listens to touches; a scene without a top bar, which hands
    // over to the next one by itself (a soak), is waited out.
    double waited = 0.0;
    const stage::Node* layer = nullptr;
    while (waited <= kPatience) {
        const auto* frame = m_game.layer<ActivityFrame>();
        if (frame != layer) {
            layer = frame;
            waited = 0.0;
        }
        const HintHand* hand = frame != nullptr ? frame->hintHand() : nullptr;
        if (hand != nullptr && hand->isShowing()) {
            m_waits.push_back({std::string(frame->typeName()), waited});
            return true;
        }
        // Asked before the step, which may replace the scene and free its layer.
        const bool playable =
            frame != nullptr && frame->touchListener() != nullptr && frame->nextButton() != nullptr;
        m_game.engine().step();
        if (playable) waited += kStep;
    }
    return false;
}

void HintFollower::take(const Hint& hint) {
    stage::HeadlessEngine& engine = m_game.engine();
    ++m_actions;
    if (hint.kind == Hint::Kind::Tap) {
        engine.tap(hint.points[0]);
        engine.step();
        return;
    }
    const std::span<const Vec2> path = hint.path();
    engine.touchDown(path[0]);
    engine.step();
    int moves = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 from = path[i - 1];
        const Vec2 to = path[i];
        const int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kMoveUnits)));
        for (int s = 1; s <= steps; ++s) {
            engine.touchMove(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
            if (++moves % kMovesPerFrame == 0) engine.step();
        }
    }
    engine.step();
    if (hint.holdSeconds > 0.0f) engine.advance(hint.holdSeconds + 0.5);
    engine.touchUp(path.back());
    engine.step();
}

bool HintFollower::isComplete(const std::string& finalScene) const {
    const auto* frame = m_game.layer<ActivityFrame>();
    return frame != nullptr && frame->typeName() == finalScene && frame->nextButton() != nullptr &&
           frame->nextButton()->scale() > 0.5f;
}

bool HintFollower::playToCompletion(const std::string& finalScene, int actions) {
    while (m_actions < actions) {
        if (isComplete(finalScene)) return true;
        if (!waitForHand()) return false;
        if (isComplete(finalScene)) return true;
        const HintHand* hand = handOf(m_game);
        if (hand == nullptr) return false;
        // A copy: taking the action changes what the hand shows.
        const Hint hint = hand->hint();
        take(hint);
    }
    return isComplete(finalScene);
}
