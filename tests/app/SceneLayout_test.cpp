// Every scene of the game, in the four window shapes it is played in, held to the layout table
// it declares, ten times a second from the moment it shows until its celebration is over: the
// top bar at the top and clear of every face, every picture a player must touch on the screen,
// the feet of characters standing together on one line on their ground, and what moves inside
// the area drawn for it.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "activities/frame/ActivityFrame.h"
#include "common/GameGlobals.h"
#include "common/GameLayer.h"
#include "common/LayoutTable.h"
#include "common/LevelChange.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelTable.h"
#include "tests/support/CleanLook.h"
#include "tests/support/LevelPlayers.h"
#include "tests/support/MenuDriver.h"
#include "tests/support/PackGame.h"

namespace {

struct Shape {
    int width;
    int height;
    const char* name;
};

constexpr Shape kShapes[] = {
    {1024, 768, "Landscape"}, {768, 1024, "Portrait"}, {1920, 1080, "WidePhone"}, {1080, 1920, "TallPhone"}};

// Ten looks a second.
constexpr int kFramesBetweenLooks = 6;
// The celebration's burst, watched to its end.
constexpr double kCelebrationSeconds = 2.5;
// The title after it has dropped in, rocking its buttons.
constexpr double kTitleSeconds = 4.0;
constexpr double kSceneWait = 6.0;

// Looks at the running scene every few frames while a test plays it, and keeps the first time
// each rule broke for each picture.
class LayoutWatch {
public:
    explicit LayoutWatch(PackGame& game) : m_game(game) {
        game.engine().setStepObserver([this] { look(); });
    }
    ~LayoutWatch() { m_game.engine().setStepObserver(nullptr); }
    LayoutWatch(const LayoutWatch&) = delete;
    LayoutWatch& operator=(const LayoutWatch&) = delete;

    [[nodiscard]] std::string report() const {
        std::ostringstream out;
        for (const auto& [key, first] : m_faults) out << "  " << first << "\n";
        return out.str();
    }
    [[nodiscard]] bool clean() const { return m_faults.empty(); }
    [[nodiscard]] int looks() const { return m_looks; }

private:
    void look() {
        if (++m_frames % kFramesBetweenLooks != 0) return;
        stage::HeadlessEngine& headless = m_game.engine();
        if (headless.director().isInTransition()) return;
        const auto* layer = dynamic_cast<const GameLayer*>(headless.runningLayer());
        if (layer == nullptr) return;
        LayoutTable table;
        layer->declareLayout(table);
        const stage::Size screen = headless.director().designSize();
        ++m_looks;
        for (const std::string& fault : layoutFaults(table, {0, 0, screen.width, screen.height})) {
            // The same picture breaking the same rule again, somewhere else, is the same fault.
            const std::string key =
                std::string(layer->typeName()) + ": " + fault.substr(0, fault.find(" at "));
            char when[32];
            std::snprintf(when, sizeof when, " (%.2f s)", headless.now());
            m_faults.emplace(key, std::string(layer->typeName()) + when + ": " + fault);
        }
    }

    PackGame& m_game;
    std::map<std::string, std::string> m_faults;
    int m_frames = 0;
    int m_looks = 0;
};

struct LayoutCase {
    Shape shape;
    // A level of the level table; the title for the title screen and the level screen, which it
    // plays through to the last card.
    int level;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.shape.name << " level " << c.level;
}

std::vector<LayoutCase> everySceneInEveryShape() {
    std::vector<LayoutCase> cases;
    for (const Shape& shape : kShapes) {
        for (const LevelEntry& entry : levelTable()) {
            if (entry.create != nullptr && entry.level != kLevelScreenLevel)
                cases.push_back({shape, entry.level});
        }
    }
    return cases;
}

// Plays the level's scene to its completion and watches its celebration to the end; a paste
// goes on through its Next to the application it leads to, and that is played too. (A soak's
// player plays on through the pedicure it hands over to.)
void playThroughTheCelebration(PackGame& game, const LevelEntry& entry) {
    for (;;) {
        const auto* activity = game.layer<ActivityFrame>();
        ASSERT_NE(activity, nullptr) << game.runningType() << " is not an activity";
        const LevelPlayer player = playerFor(activity->typeName());
        ASSERT_NE(player, nullptr) << activity->typeName() << " has no player";
        game.engine().advance(activity->frameConfig().registrationDelay + 0.05);
        player(game);
        game.engine().advance(kCelebrationSeconds);
        const auto* finished = game.layer<ActivityFrame>();
        if (finished == nullptr || finished->typeName() != entry.scene || entry.handsOverTo.empty()) return;
        game.tapOn(*finished->nextButton());
        ASSERT_TRUE(game.advanceUntil(entry.handsOverTo, kSceneWait)) << entry.scene << " did not lead on";
    }
}

class LayoutOfEveryScene : public ::testing::TestWithParam<LayoutCase> {
protected:
    CleanLook m_look;
};

}  // namespace

TEST_P(LayoutOfEveryScene, EveryMomentHoldsToTheScenesLayoutTable) {
    const LayoutCase& c = GetParam();
    PackGame game(c.shape.width, c.shape.height);
    LayoutWatch watch(game);
    if (c.level == kMainScreenLevel) {
        MenuDriver menus(game);
        ASSERT_TRUE(menus.waitForScene("MainScreen", kTitleSeconds));
        ASSERT_TRUE(menus.openLevel(lastActivityLevel()));
    } else {
        const LevelEntry* entry = findLevel(c.level);
        ASSERT_NE(entry, nullptr);
        whichLevel = c.level;
        game.open(createSceneForLevel(c.level));
        playThroughTheCelebration(game, *entry);
    }
    EXPECT_GT(watch.looks(), 0);
    EXPECT_TRUE(watch.clean()) << watch.report();
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutOfEveryScene, ::testing::ValuesIn(everySceneInEveryShape()),
                         [](const auto& named) {
                             const LayoutCase& c = named.param;
                             if (c.level == kMainScreenLevel) return std::string(c.shape.name) + "_Menus";
                             char level[8];
                             std::snprintf(level, sizeof level, "_%02d_", c.level);
                             return std::string(c.shape.name) + level +
                                    std::string(findLevel(c.level)->scene);
                         });
