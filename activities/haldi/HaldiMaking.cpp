/*
 * Plays the mixing of the paste as a chain in which finishing one step offers the next tool: the
 * turmeric jar, the first liquid, the second liquid, then the spoon. A tool can be taken while its
 * picture is at full opacity and not tagged as delivered, so these two properties of the sprites
 * carry the progress. A drag that brings a tool's box over its target starts the delivery in the
 * middle of the move. From there actions and a timer run, and their call-backs brighten the next
 * tool. The end of the stirring completes the scene.
 */
#include "activities/haldi/HaldiMaking.h"

#include <cstdint>
#include <string>
#include <vector>

#include "activities/frame/Vocabulary.h"
#include "activities/haldi/Haldi.h"
#include "activities/haldi/MenHaldi.h"
#include "common/ButtonPress.h"
#include "common/GameGlobals.h"
#include "common/Layout.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/core/Rect.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Animate.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

using stage::Sprite;
using stage::Vec2;

namespace {

constexpr FrameConfig kFrame{.layout = TopBarLayout::B,
                             .topBarZ = 100,
                             .hasRetry = false,
                             .registrationDelay = 2.0f,
                             .gating = TouchGating::Listener,
                             .next = NextRoute::Custom};

// Level 7 makes the bride's paste; every other level the groom's.
constexpr int kBridePasteLevel = 7;

// The bowl takes the orders 1 to 4: its back, the mixture with the pouring stream, the turmeric
// with the spoon, its front. Tools at rest lie above these, and the tool in hand above the tools
// at rest.
constexpr int kToolZ = 6;
constexpr int kInHandZ = 10;
// Between the bowl's front at 4 and the tools at rest at 6.
constexpr int kPouredLiquidZ = 5;
// The jars' insides lie behind the jar picture, which is open in front.
constexpr int kInsideJarZ = -1;

// One row for each tool, found by the tool's number, so the order of the rows matters. The opacity
// also says whether the tool is offered from the start: canPick asks for kOpaque, which only the
// first jar has.
struct PasteTool {
    const char* picture;
    OrientedPoint home;
    std::uint8_t opacity;
};

// The second jar waits far outside the screen: it is never offered. In portrait the second
// liquid stands left of the first, inside the 768-wide screen.
const std::array<PasteTool, HaldiMaking::kToolCount> kPasteTools{{
    {"HMK_PanelJar2.png", {{277.63f, 228}, {277.63f, 228}}, kOpaque},
    {"HMK_PanelJar2.png", {kOffScreen, kOffScreen}, kDimmed},
    {"HMK_PanelItem3.png", {{730.59f, 273.6f}, {730.59f, 273.6f}}, kDimmed},
    {"HMK_PanelItem4.png", {{854.54f, 297.6f}, {655, 297.6f}}, kDimmed},
}};

// Tools follow the finger from above it, so that the finger does not hide them.
constexpr Vec2 kToolGrab{0, 100};
constexpr Vec2 kSpoonGrab{0, 60};

constexpr Vec2 kTableAt{499, 287};
constexpr Vec2 kBowlAt{510, 466};
constexpr Vec2 kMixtureAt{510, 495};
constexpr Vec2 kBowlTurmericAt{518, 484};
constexpr Vec2 kPourAt{421, 636};
constexpr Vec2 kSpoonHome{97.35f, 294};
constexpr Vec2 kJarContentAt{125, 91};

// Where a tool is delivered when it touches it, and where it then pours from.
constexpr stage::Rect kJarTarget{534, 533, 50, 50};
constexpr stage::Rect kLiquidTarget{348, 484, 50, 50};
constexpr stage::Rect kStirTarget{512, 492, 50, 50};
constexpr Vec2 kJarPoursAt{634, 613};
constexpr Vec2 kLiquidPoursAt{332, 583};
constexpr Vec2 kBurstAt{535, 494};

// The jar pours from the right of the bowl and the liquids from the left (x 634 and 332 against
// the bowl's 510), hence the opposite signs.
constexpr float kJarTilt = -45.0f;
constexpr float kLiquidTilt = 45.0f;
constexpr float kFirstLiquidTiltSeconds = 1.0f;
constexpr float kSecondLiquidTiltSeconds = 0.7f;
// Counted from the delivery, not from the end of the tilt: the first liquid streams from 1.0 to
// 1.3 s, the second from 0.7 to 1.3 s. It must stay longer than both tilts, or pourEnd would come
// before pourStart and nothing would stop the stream and its sound.
constexpr float kPourSeconds = 1.3f;
constexpr float kStirSeconds = 5.0f;
constexpr Vec2 kStirLeft{460, 590};
constexpr Vec2 kStirRight{560, 590};

std::vector<std::string> mixtureFrames() {
    std::vector<std::string> frames;
    for (int n = 1; n <= 4; ++n) frames.push_back(pictureName("HMK_Mixture%d.png", n));
    return frames;
}

}  // namespace

HaldiMaking::HaldiMaking() : ActivityFrame(kFrame) {}

std::shared_ptr<stage::Scene> HaldiMaking::createScene() {
    return createLayerScene<HaldiMaking>();
}

// The tools' registry has to exist before CreateAll, because createTools and createBowl add their
// tools to it.
bool HaldiMaking::init() {
    if (!ActivityFrame::init()) return false;
    m_tools = DraggedTools::addTo(*this, kNoTool);
    createSpriteBG(this, "H_bg.png", designCentre(), 0, 1, 1);
    CreateAll();
    CreateTopBar();
    scheduleTouchRegistration();
    return true;
}

void HaldiMaking::CreateAll() {
    createSprite(this, "HMake_BGTable.png", kTableAt, 0, 1, 1);
    createTools();
    createBowl();
}

void HaldiMaking::createTools() {
    for (int n = 0; n < kToolCount; ++n) {
        const PasteTool& spec = kPasteTools[index(n)];
        Sprite* sprite = createSprite(this, spec.picture, spec.home, kToolZ, 1, 1);
        sprite->setOpacity(spec.opacity);
        m_toolSprites[index(n)] = sprite;
        // The picture on the table is itself the one dragged, so it has to be brought home
        // afterwards: by onTouchEnded, or by the last move of its delivery. moveTool makes its own
        // choice between the same two rectangles, so a change of targets belongs in both places.
        m_tools->add({.number = n,
                      .panel = sprite,
                      .dragged = sprite,
                      .grabOffset = kToolGrab,
                      .draggedZ = kInHandZ,
                      .rest = spec.home,
                      .restingZ = kToolZ,
                      .comesOnFirstMove = true,
                      .work = {.place = n == kJar ? kJarTarget : kLiquidTarget}});
    }
    // The insides are children of the jar and so tilt and travel with it. Their opacity is set
    // apart from the jar's, here to match it at the start and again in deliverJar.
    for (int jar : {kJar, kSecondJar}) {
        Sprite* sprite = tool(jar);
        const stage::Size size = sprite->contentSize();
        Sprite* back = createSprite(sprite, "HMK_PanelJar1.png", {size.width / 2, size.height / 2}, 0, 1, 1);
        Sprite* content = createSprite(sprite, "HMK_PanelItem1.png", kJarContentAt, 0, 1, 1);
        for (Sprite* inside : {back, content}) {
            inside->setLocalZOrder(kInsideJarZ);
            inside->setOpacity(sprite->opacity());
        }
        m_jarBacks[index(jar)] = back;
        m_jarContents[index(jar)] = content;
    }
}

void HaldiMaking::createBowl() {
    createSprite(this, "HMake_Bowl_0.png", kBowlAt, 1, 1, 1);
    m_mixture = createSprite(this, "HMK_Mixture1.png", kMixtureAt, 2, 1, 1);
    m_mixture->setOpacity(0);
    // The four pictures change every 0.1 s from the start, unseen while the mixture's opacity is
    // 0. The action is kept so that stirred can stop it alone.
    m_mixing =
        m_mixture->runAction(stage::RepeatForever::create(stage::Animate::create(mixtureFrames(), 0.1)));

    auto pour = stage::ParticleSystem::create("pinkPouring.plist");
    // addChild takes over the ownership below; this plain pointer stays behind for pourStart and
    // pourEnd.
    m_pour = pour.get();
    m_pour->setPosition(kPourAt);
    m_pour->setDuration(-1.0f);
    const stage::Color4F white{1.0f, 1.0f, 1.0f, 1.0f};
    m_pour->setStartColor(white);
    m_pour->setEndColor(white);
    // The stream is held back until pourStart resets it.
    m_pour->stopSystem();
    addChild(std::move(pour), 2);

    m_bowlTurmeric = createSprite(this, "HMK_PanelItem1.png", kBowlTurmericAt, 3, 1, 1);
    m_bowlTurmeric->setOpacity(0);
    m_spoon = createSprite(this, "HMK_spoon.png", kSpoonHome, 3, 1, 1);
    m_spoon->setOpacity(kDimmed);
    m_tools->add({.number = kSpoon,
                  .panel = m_spoon,
                  .dragged = m_spoon,
                  .grabOffset = kSpoonGrab,
                  .draggedZ = kInHandZ,
                  .rest = kSpoonHome,
                  .restingZ = kInHandZ,
                  .comesOnFirstMove = true,
                  .work = {.place = kStirTarget}});
    createSprite(this, "HMake_Bowl_1.png", kBowlAt, 4, 1, 1);
}

// --- Touches ----------------------------------------------------------------------------------

bool HaldiMaking::onTouchBegan(stage::Touch& touch) {
    if (handleFrameTouch(touch) != FrameTouch::Passed) return true;
    // One tool at a time: a second finger is not taken while one holds a tool.
    if (m_tools->holdsTool()) return false;
    pickAt(m_touchPoint, touch.id());
    return true;
}

// The tool is moved first and tested at its new place. A delivery therefore happens during the
// drag and does not wait for the finger to lift.
void HaldiMaking::onTouchMoved(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (!m_tools->followFinger(touch.id(), p)) return;
    if (activeTool() == kSpoon) {
        moveSpoon();
    } else {
        moveTool();
    }
}

// A tool that did not reach the bowl jumps home at once; the spoon glides there.
void HaldiMaking::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    if (m_tools->isOtherFinger(touch.id())) return;
    // A delivery has already let go of its tool, so lifting the finger afterwards does not snatch
    // the tool home while it pours or stirs.
    const int held = m_tools->release();
    if (held == kSpoon) {
        m_spoon->runAction(stage::MoveTo::create(0.3, kSpoonHome));
    } else if (held != kNoTool) {
        Sprite* returned = tool(held);
        returned->setPosition(toolHome(held));
        returned->setLocalZOrder(kToolZ);
    }
}

// Leaving in the middle of a pour may come before pourEnd, so the sound is stopped here as well.
void HaldiMaking::onExit() {
    stopPourSound();
    ActivityFrame::onExit();
}

// Of the offered tools under the finger the last one is taken, and the spoon before any of
// them. However many lie there, the touch makes one tap sound.
void HaldiMaking::pickAt(Vec2 point, int touchId) {
    int picked = kNoTool;
    for (int n = 0; n < kToolCount; ++n) {
        if (tool(n)->boundingBox().containsPoint(point) && canPick(*tool(n))) picked = n;
    }
    if (m_spoon->boundingBox().containsPoint(point) && canPickSpoon()) picked = kSpoon;
    if (picked == kNoTool) return;
    TapItem();
    m_tools->pickUp(picked, touchId, point);
    if (picked != kSpoon) tool(picked)->runAction(pressPulse());
}

// A delivered tool stays delivered, even while it still pours at full opacity.
bool HaldiMaking::canPick(const Sprite& sprite) const {
    // The opacity alone would not do: the jar starts to dim only 1.7 s after its delivery, and the
    // spoon stays at full opacity through the whole stirring.
    return sprite.opacity() == kOpaque && sprite.tag() != kDelivered;
}

// Uses the same conditions as pickAt, so that the hint and the touch agree on what may be taken.
bool HaldiMaking::findActivityHint(Hint& hint) const {
    return m_tools->findHint(hint, [this](const DraggedTool& t) {
        return t.number == kSpoon ? canPickSpoon() : canPick(*t.panel);
    });
}

// While the spoon still glides home after a missed drag it cannot be taken; otherwise that move
// would go on pulling it away from the finger.
bool HaldiMaking::canPickSpoon() const {
    return canPick(*m_spoon) && m_spoon->numberOfRunningActions() == 0;
}

// An overlap of the tool's box with the target is enough; the finger itself need not get there.
// The second jar has no branch and so can never be delivered.
void HaldiMaking::moveTool() {
    const int held = activeTool();
    const Sprite* moved = tool(held);
    if (moved->tag() == kDelivered) return;
    if (held == kJar && moved->boundingBox().intersectsRect(kJarTarget)) {
        deliverJar();
    } else if (held == kFirstLiquid && moved->boundingBox().intersectsRect(kLiquidTarget)) {
        pourLiquid(kFirstLiquid, kFirstLiquidTiltSeconds);
    } else if (held == kSecondLiquid && moved->boundingBox().intersectsRect(kLiquidTarget)) {
        pourLiquid(kSecondLiquid, kSecondLiquidTiltSeconds);
    }
}

void HaldiMaking::moveSpoon() {
    if (m_spoon->boundingBox().intersectsRect(kStirTarget)) startStirring();
}

// --- Deliveries -------------------------------------------------------------------------------

void HaldiMaking::deliverJar() {
    // The jar leaves the finger before it is placed, because from here on its actions move it.
    m_tools->letGo();
    HoldTouchOFF(1.0f);
    Sprite* jar = tool(kJar);
    jar->setPosition(kJarPoursAt);
    jar->setTag(kDelivered);
    // Counted from the delivery: tilted at 1.0 s, dimming from 1.7 to 2.2 s, upright at 2.4 s and
    // home at 2.6 s.
    jar->runAction(stage::Sequence::create(stage::RotateTo::create(1.0, kJarTilt),
                                           stage::DelayTime::create(0.7), stage::FadeTo::create(0.5, kDimmed),
                                           stage::RotateTo::create(0.2, 0),
                                           stage::MoveTo::create(0.2, toolHome(kJar))));
    jarContent(kJar)->runAction(
        stage::Spawn::create(stage::MoveBy::create(1.0, {-100, 30}), stage::FadeOut::create(1.5)));
    // The turmeric is fully in the bowl after 0.5 + 1.0 = 1.5 s, and its call-back then offers the
    // first liquid, about a second before the jar is home.
    m_bowlTurmeric->runAction(stage::Sequence::create(stage::DelayTime::create(0.5),
                                                      stage::FadeIn::create(1.0),
                                                      stage::CallFunc::create([this] { turmericInBowl(); })));
    jarBack(kJar)->setOpacity(kDimmed);
}

void HaldiMaking::pourLiquid(int liquid, float tiltSeconds) {
    m_tools->letGo();
    Sprite* bottle = tool(liquid);
    bottle->setPosition(kLiquidPoursAt);
    bottle->setTag(kDelivered);
    bottle->runAction(stage::Sequence::create(
        stage::RotateTo::create(tiltSeconds, kLiquidTilt), stage::CallFunc::create([this] { pourStart(); }),
        stage::DelayTime::create(0.7), stage::FadeTo::create(0.2, kDimmed), stage::RotateTo::create(0.2, 0),
        stage::MoveTo::create(0.2, toolHome(liquid))));
    // Both liquids use the same key without getting in each other's way: the second is offered
    // only by the pourEnd of the first.
    scheduleOnce([this, liquid] { pourEnd(liquid); }, kPourSeconds, "pourEnd");
}

// The two endless actions on the spoon run side by side, one changing its picture, the other
// swinging it left and right once a second. Neither ends by itself: the mixture's fade of 5 s is
// the clock, and its call-back stirred stops them. The turmeric fades out over the same time, so
// that one seems to turn into the other.
void HaldiMaking::startStirring() {
    m_tools->letGo();
    m_spoon->setTag(kDelivered);
    m_spoon->runAction(
        stage::RepeatForever::create(stage::Animate::create({"HMK_spoon2.png", "HMK_spoon.png"}, 0.5)));
    m_spoon->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::MoveTo::create(0.5, kStirLeft), stage::MoveTo::create(0.5, kStirRight))));
    m_bowlTurmeric->runAction(stage::FadeTo::create(kStirSeconds, 0));
    m_mixture->runAction(stage::Sequence::create(stage::FadeTo::create(kStirSeconds, kOpaque),
                                                 stage::CallFunc::create([this] { stirred(); })));
}

// --- Call-backs -------------------------------------------------------------------------------

void HaldiMaking::turmericInBowl() {
    // The first liquid becomes available here and nowhere else, which keeps it from being poured
    // before the turmeric is in.
    setParticle(this, kBurstAt, false);
    tool(kFirstLiquid)->setOpacity(kOpaque);
}

// There is room for one sound's number only. A sound still playing is stopped first, since its
// number would be overwritten and it could no longer be stopped.
void HaldiMaking::pourStart() {
    stopPourSound();
    m_pourSound = stage::engine().audio().playEffect("GS_Water.mp3", true, 1.0f, 0.0f, 1.0f);
    m_pourSoundOn = true;
    m_pour->resetSystem();
}

// Offers what comes next: the second liquid after the first, the spoon after the second.
void HaldiMaking::pourEnd(int liquid) {
    stopPourSound();
    m_pour->stopSystem();
    if (liquid == kFirstLiquid) {
        setParticle(this, kBurstAt, false);
        tool(kSecondLiquid)->setOpacity(kOpaque);
    } else {
        // The bottle is still tilted now, as it starts to dim only at 1.4 s. It goes below the
        // tools at rest but stays in front of the bowl.
        tool(kSecondLiquid)->setLocalZOrder(kPouredLiquidZ);
        setParticle(this, kBurstAt, false);
        m_spoon->setOpacity(kOpaque);
    }
}

// The paste is mixed: the spoon goes home dimmed, so it is never taken again, and the scene is
// complete.
void HaldiMaking::stirred() {
    // The endless swing has to end before the move home starts, or both would set the spoon's
    // position.
    m_spoon->stopAllActions();
    m_spoon->setLocalZOrder(kInHandZ);
    if (m_mixing != nullptr) {
        // Only the picture loop is stopped, by its pointer: this call itself comes out of the fade
        // sequence that runs on the same sprite. The pointer is then cleared so that it is not
        // used again.
        m_mixture->stopAction(m_mixing);
        m_mixing = nullptr;
    }
    m_spoon->setOpacity(kDimmed);
    m_spoon->runAction(stage::MoveTo::create(1.0, kSpoonHome));
    showCompletion();
}

// Does nothing when no pour sound is on, so pourStart, pourEnd and onExit can call it without
// asking first.
void HaldiMaking::stopPourSound() {
    if (!m_pourSoundOn) return;
    stage::engine().audio().stopEffect(m_pourSound);
    m_pourSoundOn = false;
}

// The level is read only when the next scene is made, not when this one is built.
std::shared_ptr<stage::Scene> HaldiMaking::createCustomNextScene() {
    if (whichLevel == kBridePasteLevel) return Haldi::createScene();
    return MenHaldi::createScene();
}

void HaldiMaking::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    m_tools->declareTouched(table);
}
