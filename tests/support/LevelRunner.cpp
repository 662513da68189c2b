/*
 * Plays scene after scene until a loading screen shows, which marks the end of a level. Each round
 * looks up the player for the running activity, lets it finish, presses Next where there is such a
 * button, and waits for a further scene. A round that cannot go on fails the test and ends the
 * run.
 */
#include "tests/support/LevelRunner.h"

#include <gtest/gtest.h>

#include <string>

#include "activities/frame/ActivityFrame.h"
#include "engine/scene/Sprite.h"
#include "tests/support/LevelPlayers.h"
#include "tests/support/PackGame.h"

namespace {

constexpr double kCelebrationToNext = 0.6;
constexpr double kSceneWait = 12.0;

// Steps until a scene other than those shown so far starts showing; its type, or empty.
std::string waitForNextScene(PackGame& game) {
    // A count, not a name, tells a new scene, so one of the same type as the scene before it is
    // still noticed.
    const std::size_t shown = game.scenesShown().size();
    for (double t = 0.0; t < kSceneWait; t += stage::HeadlessEngine::kStep) {
        if (game.scenesShown().size() > shown) return game.scenesShown().back();
        game.engine().step();
    }
    return {};
}

}  // namespace

bool playLevel(PackGame& game) {
    for (;;) {
        const auto* activity = game.layer<ActivityFrame>();
        if (activity == nullptr) {
            ADD_FAILURE() << game.runningType() << " is not an activity";
            return false;
        }
        // The name is copied because the messages below use it when the scene it came from may
        // already have been replaced.
        const std::string type(activity->typeName());
        const LevelPlayer player = playerFor(type);
        if (player == nullptr) {
            ADD_FAILURE() << type << " has no player";
            return false;
        }
        game.engine().advance(activity->frameConfig().registrationDelay + 0.05);
        player(game);
        // A scene without a top bar moves on by itself; the player may have left it already.
        const auto* finished = game.layer<ActivityFrame>();
        if (const stage::Sprite* next = finished != nullptr ? finished->nextButton() : nullptr;
            next != nullptr) {
            game.engine().advance(kCelebrationToNext);
            game.tapOn(*next);
        }
        const std::string following = waitForNextScene(game);
        if (following.empty()) {
            ADD_FAILURE() << type << " led nowhere";
            return false;
        }
        if (following == "LoadingScreen") return true;
    }
}
