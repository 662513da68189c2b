#include "activities/handfoot/PedicureSoak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "activities/handfoot/PedicureScene.h"
#include "activities/handfoot/Pedicure_Daddy.h"
#include "activities/handfoot/Pedicure_Girl.h"
#include "activities/handfoot/Pedicure_Leg_Part_Daddy.h"
#include "activities/handfoot/Pedicure_Leg_Part_Girl.h"
#include "app/GameApp.h"
#include "common/GameGlobals.h"
#include "engine/core/Log.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelScreen.h"
#include "tests/support/GameBoot.h"
#include "tests/support/PackGame.h"

namespace {

using stage::Sprite;
using stage::Vec2;

// Seconds to let pass after opening before a test sends touches; both tests that use touches wait
// this long first.
constexpr double kRegistered = 2.05;

// True when the points lie strictly closer than the tolerance, measured in a straight line and not
// per axis.
bool near(Vec2 a, Vec2 b, float tolerance = 0.5f) {
    return a.distance(b) < tolerance;
}

struct SoakCase {
    const char* name;
    const char* type;
    std::shared_ptr<stage::Scene> (*create)();
    int level;
    const char* foot;
    float footScale;
    const char* pedicure;
    std::shared_ptr<stage::Scene> (*createPedicure)();
};

// GoogleTest finds this by its name and argument type, so a failure names the twin instead of
// dumping the bytes of the struct.
void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << c.name;
}

const SoakCase kTwins[] = {
    {.name = "Bride",
     .type = "Pedicure_Leg_Part_Girl",
     .create = &Pedicure_Leg_Part_Girl::createScene,
     .level = 3,
     .foot = "Pedicure_Leg_Girl.png",
     .footScale = 0.7f,
     .pedicure = "Pedicure_Girl",
     .createPedicure = &Pedicure_Girl::createScene},
    {.name = "Groom",
     .type = "Pedicure_Leg_Part_Daddy",
     .create = &Pedicure_Leg_Part_Daddy::createScene,
     .level = 6,
     .foot = "Pedicure_Leg_Daddy.png",
     .footScale = 0.8f,
     .pedicure = "Pedicure_Daddy",
     .createPedicure = &Pedicure_Daddy::createScene},
};

// The level is set before the scene is created, so the soak is built with it already in place. The
// result is a non-owning pointer that lives no longer than the soak's scene.
PedicureSoak* openSoak(PackGame& game, const SoakCase& c) {
    whichLevel = c.level;
    game.open(c.create());
    return game.layer<PedicureSoak>();
}

// What the player sees of every sprite in the soak: where it is, how big, how opaque, which
// way it faces.
struct SpriteState {
    Vec2 position;
    float scaleX;
    float scaleY;
    std::uint8_t opacity;
    bool flipped;

    // Floats are compared exactly, with no tolerance, so two runs match only if both are read at
    // the same frame.
    bool operator==(const SpriteState&) const = default;
};

// The ripples, which answer touches, left out.
std::vector<SpriteState> spritesOf(PackGame& game) {
    std::vector<SpriteState> states;
    for (stage::Node* node : game.engine().findAll(
             [](const stage::Node& n) { return n.typeName() == "Sprite"; }, game.engine().runningLayer())) {
        const auto* sprite = static_cast<const Sprite*>(node);
        if (sprite->fileName() == "PV_Ripple.png") continue;
        states.push_back({sprite->position(), sprite->scaleX(), sprite->scaleY(), sprite->opacity(),
                          sprite->isFlippedX()});
    }
    return states;
}

class SoakTwinTest : public ::testing::TestWithParam<SoakCase> {};

}  // namespace

TEST_P(SoakTwinTest, BothFeetRestInTheBowlOneOfThemMirroredAndTheCacheIsPurged) {
    const SoakCase& c = GetParam();
    PackGame game;
    { auto unused = game.engine().engine().textures().addImage("LS_Bg.png"); }
    const PedicureSoak* soak = openSoak(game, c);
    ASSERT_NE(soak, nullptr);
    // The background was loaded before the soak opened and no handle to it was kept, so finding
    // nothing here shows that opening the soak emptied it from the cache.
    EXPECT_EQ(game.engine().engine().textures().find("LS_Bg.png"), nullptr);

    for (int n : {1, 2}) EXPECT_EQ(soak->foot(n)->fileName(), c.foot) << n;
    EXPECT_FLOAT_EQ(soak->foot(1)->scaleX(), c.footScale);
    // Foot 2 is mirrored by a negative horizontal scale, for example -0.7 across and 0.7 up,
    // whereas the bowl's copy below uses the flip flag.
    EXPECT_FLOAT_EQ(soak->foot(2)->scaleX(), -c.footScale);
    EXPECT_FLOAT_EQ(soak->foot(2)->scaleY(), c.footScale);

    // The bowl's other half: the same picture, mirrored, 227 right of its centre and behind it.
    const Sprite* copy = soak->bowlCopy();
    EXPECT_EQ(copy->parent(), soak->bowl());
    EXPECT_EQ(copy->fileName(), soak->bowl()->fileName());
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_LT(copy->localZOrder(), 0);
    // The copy is a child of the bowl, so its position is in the bowl's own space and has to be
    // converted before it can be compared with the bowl's place on the layer.
    EXPECT_TRUE(
        near(soak->bowl()->convertToWorldSpace(copy->position()), soak->bowl()->position() + Vec2{227, 0}));

    EXPECT_EQ(soak->waterSurface()->opacity(), 150);
    for (int n = 1; n <= PedicureSoak::kFish; ++n) {
        EXPECT_EQ(soak->fish(n)->fileName(), "PV_Fish_1.png");
        EXPECT_EQ(soak->fish(n)->anchorPoint(), (Vec2{0.0f, 0.4f}));
    }
}

// A touch leaves nothing but a ripple, which fades.
TEST_P(SoakTwinTest, TapsAndDragsChangeNothingAndDoNotShortenIt) {
    const SoakCase& c = GetParam();
    std::vector<SpriteState> untouched;
    std::size_t untouchedSounds = 0;
    {
        // This first game lives in its own block so that it is gone before the second one starts;
        // only the copied states and the sound count are carried over.
        PackGame game;
        openSoak(game, c);
        game.engine().advance(9.5);
        untouched = spritesOf(game);
        untouchedSounds = game.engine().audioCalls().size();
    }
    PackGame game;
    openSoak(game, c);
    const std::uint64_t built = game.engine().frames();
    game.engine().advance(kRegistered);
    for (const Vec2 at : {Vec2{744, 508}, Vec2{487, 508}, Vec2{607, 407}, Vec2{852, 644}, Vec2{60, 700}}) {
        game.engine().tap(at);
        game.engine().drag(at, {512, 384}, 10);
    }
    // Taps and drags may use up frames themselves, so elapsed time is taken from the frame
    // counter. The advance below then covers just what is left, and both runs are compared at 9.5
    // s.
    const auto since = [&game, built] { return static_cast<double>(game.engine().frames() - built) / 60.0; };
    game.engine().advance(9.5 - since());
    EXPECT_EQ(spritesOf(game), untouched);
    EXPECT_EQ(game.engine().audioCalls().size(), untouchedSounds);
    // Ten seconds to the frame, touches or not.
    game.engine().step(static_cast<int>(599 - (game.engine().frames() - built)));
    // At 9.5 s some 570 frames have passed, so the step above adds about 29 to land on frame 599,
    // where the soak must still be running. The single step below makes frame 600 and brings the
    // pedicure.
    EXPECT_EQ(game.runningType(), c.type);
    game.engine().step();
    EXPECT_EQ(game.runningType(), c.pedicure);
}

// The pedicure takes the soak's place at once, with no fade to decode its pictures behind: by
// then the soak has had them decoded, all but the frame's own buttons.
TEST_P(SoakTwinTest, ThePedicuresPicturesAreDecodedWhileTheFeetSoak) {
    const SoakCase& c = GetParam();
    PackGame game;
    openSoak(game, c);
    game.engine().advance(9.9);
    ASSERT_EQ(game.runningType(), c.type);

    // Built as the hand-over builds it, but not shown.
    const std::shared_ptr<stage::Scene> pedicure = c.createPedicure();
    ASSERT_NE(dynamic_cast<const PedicureScene*>(pedicure->children().front().get()), nullptr);
    const auto sprites =
        game.engine().findAll([](const stage::Node& n) { return n.typeName() == "Sprite"; }, pedicure.get());
    // Guards the loop below, which would pass without checking anything if the search found no
    // sprites.
    ASSERT_GT(sprites.size(), 40u);
    for (const stage::Node* node : sprites) {
        const auto* sprite = static_cast<const Sprite*>(node);
        if (sprite->fileName().starts_with("setting_")) continue;
        ASSERT_NE(sprite->texture(), nullptr) << sprite->fileName();
        EXPECT_TRUE(sprite->texture()->isDecoded()) << sprite->fileName();
    }
}

// The two advances bracket the moment: none at 8.45 s, exactly one at 8.55 s.
TEST_P(SoakTwinTest, ASmallSparkleComesAtEightAndAHalfSeconds) {
    PackGame game;
    openSoak(game, GetParam());
    game.engine().advance(8.45);
    EXPECT_TRUE(game.sparkles().empty());
    game.engine().advance(0.1);
    ASSERT_EQ(game.sparkles().size(), 1u);
    EXPECT_TRUE(near(game.sparkles().front()->position(), {479, 384}));
    EXPECT_TRUE(game.celebrations().empty());
}

// The ten seconds show: one bead of the ring a second fills from faint to whole, the last one as
// the pedicure comes.
TEST_P(SoakTwinTest, TheRingFillsOneBeadASecondUntilThePedicureComes) {
    PackGame game;
    const PedicureSoak* soak = openSoak(game, GetParam());
    const std::uint64_t built = game.engine().frames();
    const auto beads = [soak] {
        std::vector<int> opacities;
        for (int n = 1; n <= PedicureSoak::kBeads; ++n) opacities.push_back(soak->bead(n)->opacity());
        return opacities;
    };
    EXPECT_EQ(beads(), std::vector<int>(10, 60));
    game.engine().step(60);
    EXPECT_EQ(beads(), (std::vector<int>{255, 60, 60, 60, 60, 60, 60, 60, 60, 60}));
    game.engine().step(210);
    const std::vector<int> half = beads();
    EXPECT_EQ(std::vector<int>(half.begin(), half.begin() + 4), std::vector<int>(4, 255));
    EXPECT_GT(half[4], 140);
    EXPECT_LT(half[4], 175);
    EXPECT_EQ(std::vector<int>(half.begin() + 5, half.end()), std::vector<int>(5, 60));
    game.engine().step(static_cast<int>(599 - (game.engine().frames() - built)));
    ASSERT_EQ(game.runningType(), GetParam().type);
    const std::vector<int> last = beads();
    EXPECT_EQ(std::vector<int>(last.begin(), last.end() - 1), std::vector<int>(9, 255));
    EXPECT_GT(last.back(), 240);
    // The ring goes round the clock from the top.
    EXPECT_GT(soak->bead(1)->positionY(), soak->bead(6)->positionY());
    EXPECT_LT(soak->bead(1)->positionX(), soak->bead(2)->positionX());
    EXPECT_LT(soak->bead(9)->positionX(), soak->bead(1)->positionX());
}

// Bubbles come up from the feet through the water and are gone again before its top, over and
// over, each at its own pace.
TEST_P(SoakTwinTest, BubblesRiseThroughTheWater) {
    PackGame game;
    const PedicureSoak* soak = openSoak(game, GetParam());
    const stage::Rect water = soak->water()->boundingBox();
    std::array<float, PedicureSoak::kBubbles> lowest{};
    std::array<float, PedicureSoak::kBubbles> highest{};
    lowest.fill(10000.0f);
    std::array<int, PedicureSoak::kBubbles> risesSeen{};
    std::array<bool, PedicureSoak::kBubbles> shown{};
    for (int frame = 0; frame < 590; ++frame) {
        game.engine().step();
        for (int n = 1; n <= PedicureSoak::kBubbles; ++n) {
            const Sprite* bubble = soak->bubble(n);
            const auto i = static_cast<std::size_t>(n - 1);
            if (bubble->opacity() == 0) {
                if (shown[i]) ++risesSeen[i];
                shown[i] = false;
                continue;
            }
            shown[i] = true;
            EXPECT_TRUE(water.containsPoint(bubble->position())) << "bubble " << n << " at frame " << frame;
            lowest[i] = std::min(lowest[i], bubble->positionY());
            highest[i] = std::max(highest[i], bubble->positionY());
        }
    }
    for (std::size_t i = 0; i < lowest.size(); ++i) {
        EXPECT_GT(highest[i] - lowest[i], 150.0f) << "bubble " << i + 1;
        EXPECT_GE(risesSeen[i], 2) << "bubble " << i + 1;
    }
}

// Every touch is answered where it lands: a ring spreads and fades in 0.6 s. Quick taps each have
// a ripple of their own.
TEST_P(SoakTwinTest, ATapSpreadsARippleThatFades) {
    PackGame game;
    const PedicureSoak* soak = openSoak(game, GetParam());
    game.engine().advance(kRegistered);
    game.engine().tap({200, 600});
    const Sprite* ripple = soak->ripple(1);
    EXPECT_TRUE(near(ripple->position(), {200, 600}));
    EXPECT_FLOAT_EQ(ripple->scale(), 0.3f);
    EXPECT_EQ(ripple->opacity(), 220);
    game.engine().advance(0.3);
    EXPECT_GT(ripple->scale(), 0.8f);
    EXPECT_LT(ripple->opacity(), 120);
    for (const Vec2 at : {Vec2{500, 300}, Vec2{600, 320}, Vec2{700, 340}}) {
        game.engine().tap(at);
        game.engine().step();
    }
    EXPECT_TRUE(near(soak->ripple(2)->position(), {500, 300}));
    EXPECT_TRUE(near(soak->ripple(3)->position(), {600, 320}));
    EXPECT_TRUE(near(ripple->position(), {700, 340})) << "the first ripple is used again";
    game.engine().advance(PedicureSoak::kRippleSeconds);
    for (int n = 1; n <= PedicureSoak::kRipples; ++n) EXPECT_EQ(soak->ripple(n)->opacity(), 0) << n;
}

// Uses the row's name as the test suffix, so names in kTwins must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Twins, SoakTwinTest, ::testing::ValuesIn(kTwins),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(PedicureSoak, FishSwimTheirRoundsTurningAtTheCornersAndBreathing) {
    struct Checkpoint {
        double at;
        int fish;
        Vec2 position;
        bool flipped;
    };
    // In time order; each fish's picture faces the other way after the legs that end flipped.
    constexpr std::array<Checkpoint, 8> kCheckpoints{{
        {3.0, 1, {293, 521}, true},
        {3.0, 3, {655.71f, 368}, false},
        {5.0, 2, {898, 208}, true},
        {5.0, 4, {262, 456}, true},
        {6.0, 1, {843, 342}, false},
        {7.0, 3, {434, 588}, true},
        {8.0, 4, {657, 710}, true},
        {9.0, 1, {335, 256}, true},
    }};
    PackGame game;
    const PedicureSoak* soak = openSoak(game, kTwins[0]);
    const double built = game.engine().now();
    game.engine().advance(1.0);
    // One second in, each checked scale is 0.05 larger in size: fish 1 goes from 1.0 to 1.05, and
    // mirrored fish 2 from -0.8 to -0.85. A second later they are back, so a full breath takes two
    // seconds.
    EXPECT_FLOAT_EQ(soak->fish(1)->scaleX(), 1.05f);
    EXPECT_FLOAT_EQ(soak->fish(2)->scaleX(), -0.85f);
    EXPECT_FLOAT_EQ(soak->fish(3)->scaleY(), 0.95f);
    game.engine().advance(1.0);
    EXPECT_FLOAT_EQ(soak->fish(1)->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(soak->fish(2)->scaleX(), -0.8f);
    for (const Checkpoint& check : kCheckpoints) {
        // Advances by the difference from the time already elapsed, so rounding does not build up.
        // Checkpoints must therefore stay in ascending order; two at the same second, as at 3.0,
        // give an advance of zero.
        game.engine().advance(check.at - (game.engine().now() - built));
        SCOPED_TRACE(testing::Message() << "fish " << check.fish << " at " << check.at << " s");
        EXPECT_TRUE(near(soak->fish(check.fish)->position(), check.position, 1.0f));
        EXPECT_EQ(soak->fish(check.fish)->isFlippedX(), check.flipped);
    }
}

// The surface swells to 1.1 and settles back, each way in 3 to 5 s drawn from the game's seeded
// random source when the soak is built: the same seed gives the same pace, another seed another.
TEST(PedicureSoak, TheSurfaceSwellsAndSettlesAtAPaceDrawnForEachSoak) {
    struct Pulse {
        float fullest = 0.0f;
        double swollen = 0.0;
        double settled = 0.0;
        bool operator==(const Pulse&) const = default;
    };
    const auto pulse = [](std::uint64_t seed) {
        // The runs share one process, so the globals are reset first; otherwise a run could start
        // from what the previous one left and the same seed might not repeat.
        resetGameGlobals();
        stage::HeadlessEngine headless(packOptions(1024, 768, seed));
        launchGame();
        showScene(headless, Pedicure_Leg_Part_Girl::createScene());
        Pulse seen;
        const auto* soak = dynamic_cast<PedicureSoak*>(headless.runningLayer());
        // Returns an all-zero Pulse, which then fails the check on the fullest scale.
        if (soak == nullptr) return seen;
        // Stops at frame 590, before the hand-over at 600 would take the soak away. A seed whose
        // pulse lasts longer leaves settled at 0.0 and fails the checks on the fall.
        for (int frame = 1; frame <= 590 && seen.settled == 0.0; ++frame) {
            headless.step();
            const float scale = soak->waterSurface()->scaleX();
            // Each new maximum moves the swollen time on, so it ends at the last rising frame.
            // Frames on the way down, say at 1.05, match neither branch until the scale is back to
            // about 1.
            if (scale > seen.fullest) {
                seen.fullest = scale;
                seen.swollen = headless.now();
            } else if (scale <= 1.0001f) {
                seen.settled = headless.now();
            }
        }
        return seen;
    };
    const Pulse first = pulse(1);
    EXPECT_GT(first.fullest, 1.099f);
    EXPECT_GE(first.swollen, 3.0);
    EXPECT_LT(first.swollen, 5.0);
    // Times are read on whole frames and settling already counts at 1.0001, so a 3 s fall can
    // measure slightly short; one frame is allowed for that.
    EXPECT_GE(first.settled - first.swollen, 3.0 - 1.0 / 60.0);
    EXPECT_LT(first.settled - first.swollen, 5.0);
    EXPECT_EQ(pulse(1), first);
    EXPECT_NE(pulse(7).swollen, first.swollen);
}

// A portrait window is narrower than the tub: the play area shrinks to fit it, and what is in it
// keeps its place and its round in the play area's own space. The feet hang from the window's top
// edge into the water, rather than end in mid-air below it.
TEST(PedicureSoak, InPortraitTheTubFitsTheWidthAndTheFeetHangFromTheTopIntoTheWater) {
    const auto placesIn = [](PackGame& game, const PedicureSoak& soak) {
        std::vector<Vec2> found{soak.bowl()->position(), soak.water()->position(),
                                soak.waterSurface()->position()};
        for (int n = 1; n <= PedicureSoak::kFish; ++n) found.push_back(soak.fish(n)->position());
        game.engine().advance(4.0);
        for (int n = 1; n <= PedicureSoak::kFish; ++n) found.push_back(soak.fish(n)->position());
        game.engine().advance(4.6);
        found.push_back(game.sparkles().at(0)->position());
        return found;
    };
    std::vector<Vec2> landscapePlaces;
    {
        PackGame game;
        const PedicureSoak* landscape = openSoak(game, kTwins[1]);
        EXPECT_FLOAT_EQ(landscape->playArea()->scale(), 1.0f);
        EXPECT_EQ(landscape->playArea()->position(), Vec2{});
        landscapePlaces = placesIn(game, *landscape);
    }
    for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        const PedicureSoak* soak = openSoak(game, kTwins[1]);
        // The tub reaches from the bowl's left edge to its mirrored copy's right edge, 227 further.
        const stage::Rect bowl = soak->bowl()->boundingBox();
        EXPECT_GE(soak->playArea()->convertToWorldSpace({bowl.minX(), 0}).x, 0.0f);
        EXPECT_LE(soak->playArea()->convertToWorldSpace({bowl.maxX() + 227.0f, 0}).x, 768.0f);
        for (int n : {1, 2}) {
            const Sprite* foot = soak->foot(n);
            const stage::Rect water = soak->water()->boundingBox();
            const stage::Rect box = foot->boundingBox();
            EXPECT_NEAR(soak->playArea()->convertToWorldSpace({box.midX(), box.maxY()}).y, 1024.0f, 0.5f)
                << n;
            EXPECT_GT(box.minY(), water.minY()) << n;
            EXPECT_LT(box.minY(), water.maxY() - 100.0f) << n;
        }
        const std::vector<Vec2> places = placesIn(game, *soak);
        ASSERT_EQ(places.size(), landscapePlaces.size());
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_TRUE(near(places[i], landscapePlaces[i], 0.1f)) << i;
    }
}

// A soak that is fading out under another scene (Menu pressed elsewhere, say) while its time
// runs out must not bring the pedicure over that scene.
// The ring stands whole in the window in every window shape, away from the lower edge where a
// wrist rests.
TEST(PedicureSoak, TheRingIsWholeOnTheScreenInEveryWindowShape) {
    for (const auto& [width, height] :
         {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        PackGame game(width, height);
        const PedicureSoak* soak = openSoak(game, kTwins[0]);
        const stage::Size design = game.engine().director().designSize();
        for (int n = 1; n <= PedicureSoak::kBeads; ++n) {
            const stage::Rect box = soak->bead(n)->boundingBox();
            const Vec2 low = soak->convertToWorldSpace(box.origin);
            const Vec2 high = soak->convertToWorldSpace({box.maxX(), box.maxY()});
            EXPECT_GE(low.x, 0.0f) << n;
            EXPECT_LE(high.x, design.width) << n;
            EXPECT_GT(low.y, design.height / 2) << n;
            EXPECT_LE(high.y, design.height) << n;
        }
    }
}

// A soak that is fading out under another scene (Menu pressed elsewhere, say) while its time
// runs out must not bring the pedicure over that scene.
TEST(PedicureSoak, ASoakNoLongerOnShowBringsNoPedicure) {
    PackGame game;
    openSoak(game, kTwins[0]);
    game.engine().advance(9.5);
    // The one-second fade runs from 9.5 to 10.5 s, so the soak's tenth second falls while it is
    // still on its way out.
    game.engine().director().replaceScene(LevelScreen::createScene(), 1.0);
    game.engine().advance(3.0);
    EXPECT_EQ(game.runningType(), "LevelScreen");
    // Checks the whole list of scenes, so a pedicure that showed briefly and was replaced would
    // fail too.
    EXPECT_EQ(game.scenesShown(), (std::vector<std::string>{"LevelScreen"}));
}

// Time stands still in the background: the soak goes on where it was once the game is back.
TEST(PedicureSoak, ATripToTheBackgroundPausesTheSoak) {
    PackGame game;
    const PedicureSoak* soak = openSoak(game, kTwins[1]);
    game.engine().advance(5.0);
    const Vec2 fish = soak->fish(1)->position();
    GameApp app;
    app.applicationDidEnterBackground();
    game.engine().advance(20.0);
    EXPECT_EQ(game.runningType(), "Pedicure_Leg_Part_Daddy");
    EXPECT_EQ(soak->fish(1)->position(), fish);
    app.applicationWillEnterForeground();
    // The 20 s in the background do not count: 5.0 plus 4.95 gives 9.95 s of soaking, and the next
    // 0.1 s crosses the ten-second mark.
    game.engine().advance(4.95);
    EXPECT_EQ(game.runningType(), "Pedicure_Leg_Part_Daddy");
    game.engine().advance(0.1);
    EXPECT_EQ(game.runningType(), "Pedicure_Daddy");
    EXPECT_EQ(whichLevel, 6);
}

TEST(PedicureSoak, EveryTouchEndLogsTheConvertedPoint) {
    PackGame game;
    openSoak(game, kTwins[0]);
    game.engine().advance(kRegistered);
    std::vector<std::string> lines;
    // Installed only after the soak is open, so earlier log lines are not collected. The sink
    // holds a reference to the local vector, so the previous one must be put back before this test
    // returns.
    stage::LogSink previous =
        stage::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    game.engine().tap({300, 200});
    game.engine().touchDown({100.5f, 50.25f});
    // A cancelled touch has to log its point just as a lifted one does.
    game.engine().touchCancel({100.5f, 50.25f});
    stage::setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"x: 300.000000 y: 200.000000", "x: 100.500000 y: 50.250000"}));
}
