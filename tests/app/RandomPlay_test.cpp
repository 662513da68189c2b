// A child hammering the screen: seeded random taps, drags, back keys and trips to the background
// on every built level and window shape, run long enough to pass through several scene changes.
// Nothing may crash (the sanitizer build checks memory too), and a scene must always be showing.

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "common/GameGlobals.h"
#include "common/LevelChange.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "menus/LevelTable.h"
#include "tests/support/PackGame.h"

namespace {

constexpr double kSecondsPerLevel = 30.0;

struct Window {
    int width;
    int height;
};

class Monkey {
public:
    Monkey(PackGame& game, std::uint64_t seed) : m_game(game), m_random(seed) {}

    // One frame of input, then one step.
    void play() {
        stage::HeadlessEngine& headless = m_game.engine();
        const float roll = m_random.uniform();
        if (m_down && roll < 0.55f) {
            m_at += stage::Vec2{m_random.symmetric() * 40.0f, m_random.symmetric() * 40.0f};
            headless.touchMove(m_at);
        } else if (m_down && roll < 0.62f) {
            m_random.uniform() < 0.8f ? headless.touchUp(m_at) : headless.touchCancel(m_at);
            m_down = false;
        } else if (!m_down && roll < 0.12f) {
            m_at = {m_random.uniform() * 1100.0f - 40.0f, m_random.uniform() * 1100.0f - 40.0f};
            headless.touchDown(m_at);
            m_down = true;
        } else if (roll > 0.998f) {
            headless.keyBack();
        } else if (roll > 0.997f) {
            m_app.applicationDidEnterBackground();
            headless.step(3);
            m_app.applicationWillEnterForeground();
        }
        headless.step();
    }

private:
    PackGame& m_game;
    stage::Random m_random;
    GameApp m_app;
    stage::Vec2 m_at;
    bool m_down = false;
};

}  // namespace

TEST(RandomPlay, NoLevelCrashesUnderRandomInput) {
    std::size_t sceneChanges = 0;
    for (const Window window : {Window{1024, 768}, Window{1920, 1080}, Window{768, 1024}}) {
        // Every level of the level table that has a scene.
        for (const LevelEntry& entry : levelTable()) {
            if (entry.create == nullptr) continue;
            const int level = entry.level;
            SCOPED_TRACE(testing::Message() << window.width << "x" << window.height << " level " << level);
            PackGame game(window.width, window.height);
            whichLevel =
                level == kMainScreenLevel || level == kLevelScreenLevel ? kFirstActivityLevel : level;
            game.open(createSceneForLevel(level));
            Monkey monkey(game, static_cast<std::uint64_t>(level * 7919 + window.width));
            const int frames = static_cast<int>(kSecondsPerLevel * 60.0);
            for (int frame = 0; frame < frames; ++frame) {
                monkey.play();
                if (frame % 120 == 0) (void)game.engine().render();
                ASSERT_NE(game.engine().runningScene(), nullptr);
            }
            EXPECT_NE(game.engine().runningLayer(), nullptr);
            sceneChanges += game.scenesShown().size();
        }
    }
    // The taps must have reached buttons for the run to mean anything.
    EXPECT_GT(sceneChanges, 10u);
}
