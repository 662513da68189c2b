#include "activities/handfoot/PedicureSoak.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "common/Layout.h"
#include "common/LayoutTable.h"
#include "common/SceneHelpers.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Sprite;
using stage::Vec2;

namespace {

constexpr FrameConfig kFrame{.layout = TopBarLayout::None,
                             .registrationDelay = 2.0f,
                             .gating = TouchGating::Dispatcher,
                             .purgeTexturesOnBuild = true};

// The copy that completes the bowl, mirrored, this far right of the bowl's centre.
constexpr float kBowlCopyOffset = 227.0f;

// Everything in and around the bowl is placed for landscape, in the play area's own space.
constexpr Vec2 kBowlAt{512, 384};
constexpr std::array<Vec2, 2> kFeetAt{{{744, 508}, {487, 508}}};
constexpr Vec2 kWaterAt{607, 407};
constexpr Vec2 kSparkleAt{479, 384};
constexpr std::uint8_t kSurfaceOpacity = 150;
constexpr float kRippleScale = 1.1f;

// Bubbles rise from the feet through the water and fade as they reach its top, each at its own
// pace, and start again after a pause.
struct Bubble {
    Vec2 from;
    float rise;
    float seconds;
    float pause;
};
constexpr std::array<Bubble, PedicureSoak::kBubbles> kBubbleRises{{
    {{430, 300}, 230, 2.6f, 0.2f},
    {{515, 280}, 250, 3.1f, 1.1f},
    {{600, 320}, 210, 2.4f, 0.6f},
    {{700, 290}, 240, 2.9f, 1.4f},
    {{780, 310}, 220, 2.7f, 0.4f},
    {{860, 300}, 200, 3.3f, 0.9f},
}};
constexpr std::uint8_t kBubbleOpacity = 210;
constexpr float kBubbleAppears = 0.25f;
constexpr float kBubbleFades = 0.6f;

// The ring that fills while the feet soak: above the bowl on the right, where no resting wrist
// covers it. Each bead waits faint and fills in its second, the last one as the pedicure comes.
const OrientedPoint kRingAt{{930, 680}, {680, 920}};
constexpr float kRingRadius = 48.0f;
constexpr std::uint8_t kBeadWaiting = 60;
constexpr float kBeadSeconds = PedicureSoak::kSoakSeconds / PedicureSoak::kBeads;

// A tap's ripple spreads from a small ring to a wide one as it fades.
constexpr float kRippleFrom = 0.3f;
constexpr float kRippleTo = 1.4f;
constexpr std::uint8_t kRippleOpacity = 220;
constexpr int kWaitingZ = 1;

// A fish turns about its mouth.
constexpr Vec2 kFishAnchor{0.0f, 0.4f};

// The tub is wider than a portrait window: there the play area shrinks until the tub fits the
// width, its middle (between the bowl and its copy) in the window's middle. The feet would then
// end in mid-air, so they hang from the window's top edge instead, and the tub stands where they
// dip this far into its water.
constexpr float kPortraitScale = 0.72f;
constexpr float kTubMiddleX = kBowlAt.x + kBowlCopyOffset * 0.5f;
constexpr Vec2 kFootTopAnchor{0.5f, 1.0f};
constexpr float kFeetInWater = 170.0f;

enum class Turn { None, Flip, Unflip };

struct SwimLeg {
    Vec2 to;
    float seconds;
    Turn then;
};

struct FishSwim {
    Vec2 start;
    // Its scale at rest and at the top of each breath; a negative x faces it the other way.
    Vec2 scale;
    Vec2 breath;
    std::array<SwimLeg, 4> legs;
};

constexpr std::array<FishSwim, PedicureSoak::kFish> kFishSwims{{
    {{852, 644},
     {1.0f, 1.0f},
     {1.05f, 1.05f},
     {{{{293, 521}, 3, Turn::Flip},
       {{843, 342}, 3, Turn::Unflip},
       {{335, 256}, 3, Turn::Flip},
       {{852, 644}, 3, Turn::Unflip}}}},
    {{286, 359},
     {-0.8f, 0.8f},
     {-0.85f, 0.85f},
     {{{{898, 208}, 5, Turn::Flip},
       {{515, 618}, 7, Turn::Unflip},
       {{958, 600}, 5, Turn::Flip},
       {{286, 359}, 4, Turn::Unflip}}}},
    {{822, 203},
     {0.9f, 0.9f},
     {0.95f, 0.95f},
     {{{{434, 588}, 7, Turn::Flip},
       {{799, 732}, 3, Turn::Unflip},
       {{255, 268}, 3, Turn::Flip},
       {{822, 203}, 3, Turn::Unflip}}}},
    {{564, 234},
     {1.0f, 1.0f},
     {1.05f, 1.05f},
     {{{{262, 456}, 5, Turn::Flip},
       {{657, 710}, 3, Turn::None},
       {{942, 436}, 3, Turn::Unflip},
       {{564, 234}, 5, Turn::None}}}},
}};

}  // namespace

PedicureSoak::PedicureSoak(const SoakTwin& twin) : ActivityFrame(kFrame), m_twin(twin) {}

bool PedicureSoak::init() {
    if (!ActivityFrame::init()) return false;
    createSpriteBG(this, "Manicure_Bg.png", designCentre(), 0, 1, 1);
    CreatePlayArea();
    CreateWaiting();
    startSwimming();
    startRipples();
    startBubbles();
    startFillingTheRing();
    decodePedicureAhead();
    scheduleOnce([this] { View_change(); }, kSoakSeconds, "View_change");
    scheduleOnce([this] { particle_method(); }, kSparkleSeconds, "particle_method");
    scheduleTouchRegistration();
    return true;
}

// The bowl, the feet in it, the water over them and the fish, in a play area of their own.
void PedicureSoak::CreatePlayArea() {
    auto area = stage::Node::create();
    m_playArea = area.get();
    addChild(std::move(area), 0);
    m_bowl = createSprite(m_playArea, "Pedicure_Bowl.png", kBowlAt, 0, 1, 1);
    const stage::Size bowl = m_bowl->contentSize();
    m_bowlCopy = createSprite(m_bowl, "Pedicure_Bowl.png",
                              {bowl.width * 0.5f + kBowlCopyOffset, bowl.height * 0.5f}, 0, 1, 1);
    m_bowlCopy->setLocalZOrder(-1);
    m_bowlCopy->setFlippedX(true);
    const float s = m_twin.footScale;
    m_feet[0] = createSprite(m_playArea, m_twin.foot, kFeetAt[0], 0, s, s);
    m_feet[1] = createSprite(m_playArea, m_twin.foot, kFeetAt[1], 0, -s, s);
    m_water = createSprite(m_playArea, "Fish_water.png", kWaterAt, 0, 1, 1);
    for (std::size_t i = 0; i < m_fish.size(); ++i) {
        const FishSwim& swim = kFishSwims[i];
        Sprite* fish = createSprite(m_playArea, "PV_Fish_1.png", swim.start, 0, swim.scale.x, swim.scale.y);
        fish->setAnchorPoint(kFishAnchor);
        m_fish[i] = fish;
    }
    m_surface = createSprite(m_playArea, "Fish_water.png", kWaterAt, 0, 1, 1);
    m_surface->setOpacity(kSurfaceOpacity);
    if (!isLandscape()) fitIntoPortrait();
}

void PedicureSoak::fitIntoPortrait() {
    const float windowTop = convertToNodeSpace({0, designArea().height}).y;
    const float feet = m_feet[0]->contentSize().height * m_twin.footScale * kPortraitScale;
    const float waterTop = m_water->boundingBox().maxY() * kPortraitScale;
    m_playArea->setScale(kPortraitScale);
    m_playArea->setPosition(designCentre().x - kTubMiddleX * kPortraitScale,
                            windowTop - feet + kFeetInWater - waterTop);
    const float footTop = (windowTop - m_playArea->positionY()) / kPortraitScale;
    for (Sprite* foot : m_feet) {
        foot->setAnchorPoint(kFootTopAnchor);
        foot->setPositionY(footTop);
    }
}

void PedicureSoak::CreateWaiting() {
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        m_bubbles[i] = createSprite(m_playArea, "PV_Bubble.png", kBubbleRises[i].from, kWaitingZ, 1, 1);
        m_bubbles[i]->setOpacity(0);
    }
    const Vec2 ring = kRingAt;
    for (std::size_t i = 0; i < m_beads.size(); ++i) {
        const float angle = std::numbers::pi_v<float> * (0.5f - 2.0f * static_cast<float>(i) / kBeads);
        const Vec2 at = ring + Vec2{std::cos(angle), std::sin(angle)} * kRingRadius;
        m_beads[i] = createSprite(this, "PV_SoakBead.png", at, kWaitingZ, 1, 1);
        m_beads[i]->setOpacity(kBeadWaiting);
    }
    for (Sprite*& ripple : m_ripples)
        ripple = createSprite(this, "PV_Ripple.png", designCentre(), kWaitingZ, 0, 0);
}

void PedicureSoak::startSwimming() {
    for (std::size_t i = 0; i < m_fish.size(); ++i) {
        const FishSwim& swim = kFishSwims[i];
        Sprite* fish = m_fish[i];
        fish->runAction(stage::RepeatForever::create(
            stage::Sequence::create(stage::ScaleTo::create(1.0, swim.breath.x, swim.breath.y),
                                    stage::ScaleTo::create(1.0, swim.scale.x, swim.scale.y))));
        std::vector<std::unique_ptr<stage::Action>> loop;
        for (const SwimLeg& leg : swim.legs) {
            loop.push_back(stage::MoveTo::create(leg.seconds, leg.to));
            if (leg.then != Turn::None) loop.push_back(stage::FlipX::create(leg.then == Turn::Flip));
        }
        fish->runAction(stage::RepeatForever::create(stage::Sequence::create(std::move(loop))));
    }
}

// The surface swells and settles at its own pace, drawn afresh for every soak.
void PedicureSoak::startRipples() {
    stage::Random& random = stage::engine().random();
    const float swell = 3.0f + 2.0f * random.uniform();
    const float settle = 3.0f + 2.0f * random.uniform();
    m_surface->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::ScaleTo::create(swell, kRippleScale), stage::ScaleTo::create(settle, 1.0f))));
}

void PedicureSoak::startBubbles() {
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        const Bubble& bubble = kBubbleRises[i];
        m_bubbles[i]->runAction(stage::RepeatForever::create(stage::Sequence::create(
            stage::Place::create(bubble.from), stage::FadeTo::create(kBubbleAppears, kBubbleOpacity),
            stage::Spawn::create(
                stage::MoveBy::create(bubble.seconds, {0, bubble.rise}),
                stage::Sequence::create(stage::DelayTime::create(bubble.seconds - kBubbleFades),
                                        stage::FadeTo::create(kBubbleFades, 0))),
            stage::DelayTime::create(bubble.pause))));
    }
}

void PedicureSoak::startFillingTheRing() {
    for (std::size_t i = 0; i < m_beads.size(); ++i) {
        m_beads[i]->runAction(
            stage::Sequence::create(stage::DelayTime::create(kBeadSeconds * static_cast<float>(i)),
                                    stage::FadeTo::create(kBeadSeconds, 255)));
    }
}

// Touches change nothing in the soak, but every one is answered where it lands.
bool PedicureSoak::onTouchBegan(stage::Touch& touch) {
    rippleAt(convertTouch(touch));
    return true;
}

void PedicureSoak::rippleAt(Vec2 point) {
    Sprite* ripple = m_ripples[m_nextRipple];
    m_nextRipple = (m_nextRipple + 1) % m_ripples.size();
    ripple->stopAllActions();
    ripple->setPosition(point);
    ripple->setScale(kRippleFrom);
    ripple->setOpacity(kRippleOpacity);
    ripple->runAction(stage::Spawn::create(stage::ScaleTo::create(kRippleSeconds, kRippleTo),
                                           stage::FadeTo::create(kRippleSeconds, 0)));
}

// The pedicure takes the soak's place without a fade to hide its decoding behind: its pictures
// are decoded here, with what each step leaves, and held until it has them.
void PedicureSoak::decodePedicureAhead() {
    stage::TextureCache& textures = stage::engine().textures();
    for (const std::string& name : m_twin.pedicurePictures()) {
        if (auto texture = textures.addImageAhead(name)) m_pedicurePictures.push_back(std::move(texture));
    }
}

void PedicureSoak::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    logTouchPoint();
}

void PedicureSoak::particle_method() {
    setParticle(m_playArea, kSparkleAt, false);
}

// A soak that is no longer on show (it is fading out under another scene) must not bring its
// pedicure over that scene.
void PedicureSoak::View_change() {
    unscheduleAll();
    if (stage::engine().director().runningScene() != parent()) return;
    stage::engine().director().replaceScene(m_twin.pedicure());
}

// The fish swim in the water, between its picture and its surface, and the bubbles rise in it.
void PedicureSoak::declareLayout(LayoutTable& table) const {
    Container water{{}, {m_water}};
    for (const stage::Sprite* fish : m_fish) water.movers.push_back(fish);
    for (const stage::Sprite* bubble : m_bubbles) water.movers.push_back(bubble);
    table.containers.push_back(water);
}
