/*
 * Builds the title screen with its looping animations and turns taps and the back key into
 * actions. Setup creates the sprites first and asks for touches last, since the touch code uses
 * the sprites without null checks. Play's opacity doubles as the busy flag for the whole screen:
 * while it is below 255, taps and the back key do nothing. The title has a flag of the same kind
 * that limits only its sparkle trail. Play leads to the level screen, and the small buttons call
 * the platform bridge or switch the sound.
 */
#include "menus/MainScreen.h"
#include "common/LayoutTable.h"

#include <cstdint>
#include <vector>

#include "common/BridgeClass.h"
#include "common/ButtonPress.h"
#include "common/GameGlobals.h"
#include "common/Layout.h"
#include "common/LevelChange.h"
#include "common/SceneHelpers.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/CardinalSplineTo.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

constexpr float kRegistrationDelay = 2.0f;

const Vec2 kCouplePosition{281, 352};
// The title starts above the screen and drops by kTitleDrop, so it comes to rest at (736, 1050 -
// 1000) = (736, 50). Moving the start moves the resting place too.
const Vec2 kTitleStart{736, 1050};
const Vec2 kTitleDrop{0, -1000};
// Close to the picture's bottom edge, so the squash in CreateTitle presses the title down towards
// its foot and not towards its middle.
const Vec2 kTitleAnchor{0.475f, 0.06f};
const Vec2 kTitlePart1Position{243, 448};
const Vec2 kTitlePart2Position{241, 327};
// Where a tap on the title starts the sparkle trail, in the title's own units.
constexpr stage::Rect kTitleTapArea{35, 280, 420, 270};
const Vec2 kPlayStart{245, -500};
const Vec2 kPlayLanding{245, 445};
// The middle of the top edge: Play swings as if it hung from there, and kPlayLanding is where that
// edge lands, not the centre.
const Vec2 kPlayAnchor{0.5f, 1.0f};
constexpr int kRayZ = -7;

// Where the couple's picture has their faces: the bride's on the left, the groom's on the right.
constexpr stage::Rect kBrideFace{66, 409, 84, 100};
constexpr stage::Rect kGroomFace{247, 435, 90, 106};

// At the top right corner of the window, before the phone offset.
const OrientedPoint kMoreGamesPosition{{969, 713}, {713, 969}};
// The four buttons keep a spacing of 105: this one lies below More Games, Share one step to its
// left and Sound two. In each pair the second point is the first moved 256 left and 256 up, so a
// change to one button must be made in both points.
const OrientedPoint kRatePosition{{969, 608}, {713, 864}};
const OrientedPoint kSharePosition{{864, 713}, {608, 969}};
const OrientedPoint kSoundPosition{{759, 713}, {503, 969}};

constexpr const char* kSoundOn = "setting_Sound_On.png";
constexpr const char* kSoundOff = "setting_Sound_Off.png";

// The trail's path around the title, in layer units in both orientations.
const std::vector<Vec2> kTrailPath{{528, 281}, {534, 575}, {967, 554}, {965, 276}, {522, 277}};
// Above the couple and the title at 0 and the buttons at 1, so the sparkles pass in front of them.
constexpr int kTrailZ = 100;

float randomUnit() {
    return stage::engine().random().uniform();
}

// A title part's wobble: a swing through `first` and `second` degrees, a pause, a pulse, a pause.
std::unique_ptr<stage::Action> titlePartWobble(float first, float second) {
    // The pauses are drawn once, when the action is made, and then repeat unchanged. Draws of 0.5
    // give 4.5 s each and a cycle of 0.6 + 4.5 + 0.4 + 4.5 = 10 s. Each title part makes its own
    // draws, so the two don't move in step.
    const float swingPause = 3.0f + 3.0f * randomUnit();
    const float pulsePause = 3.0f + 3.0f * randomUnit();
    return stage::RepeatForever::create(
        stage::Sequence::create(stage::RotateTo::create(0.2f, first), stage::RotateTo::create(0.2f, second),
                                stage::RotateTo::create(0.2f, 0.0f), stage::DelayTime::create(swingPause),
                                stage::ScaleTo::create(0.2f, 1.1f), stage::ScaleTo::create(0.2f, 1.0f),
                                stage::DelayTime::create(pulsePause)));
}

// A small button's idle rock, its angles up to 1 + `maxExtra` degrees either way.
std::unique_ptr<stage::Action> smallButtonRock(float maxExtra) {
    const float t1 = 0.2f + 0.8f * randomUnit();
    const float t2 = 0.2f + 0.8f * randomUnit();
    // With a `maxExtra` of 39, a draw of 0.5 gives 1 + 19.5 = 20.5 degrees. The 1 keeps the button
    // moving even when the draw is 0.
    const float a1 = 1.0f + maxExtra * randomUnit();
    const float a2 = 1.0f + maxExtra * randomUnit();
    return stage::RepeatForever::create(stage::Sequence::create(stage::RotateTo::create(t1, a1),
                                                                stage::RotateTo::create(t2, -a2),
                                                                stage::RotateTo::create(1.0f, 0.0f)));
}

// Marks the play button busy for a second: it fades back to 255, where touches count again.
void holdBusy(stage::Node* flag) {
    markBusy(*flag);
    flag->runAction(stage::FadeIn::create(1.0f));
}

// Music and effects change together, so the single sound button governs both.
void setVolumes(float volume) {
    stage::AudioEngine& audio = stage::engine().audio();
    audio.setBackgroundMusicVolume(volume);
    audio.setEffectsVolume(volume);
}

}  // namespace

// The couple, the title and Play are placed for landscape alone, and the title hangs past the
// right edge of a portrait window: the whole screen keeps its landscape layout, fitted.
MainScreen::MainScreen()
    : GameLayer(TouchGating::Dispatcher, kRegistrationDelay, SceneLayout::LandscapeOnly) {}

std::shared_ptr<stage::Scene> MainScreen::createScene() {
    return createLayerScene<MainScreen>();
}

bool MainScreen::init() {
    if (!GameLayer::init()) return false;
    // Coming back to the title screen resets the chosen level to the first activity.
    whichLevel = kFirstActivityLevel;
    CreateBackground();
    CreateTitle();
    // The parts are children of the title, so CreateTitle must have run before this.
    CreateTitleParts();
    CreatePlayButton();
    CreateSmallButtons();
    // Comes after the sprites are made, because onTouchBegan reads the bounding box of Play, the
    // title and the small buttons.
    scheduleTouchRegistration();
    return true;
}

void MainScreen::CreateBackground() {
    createSpriteBG(this, "MS_background.png", designCentre(), 0, 1, 1);
    m_couple = createSprite(this, "MS_character.png", kCouplePosition, 0, 1, 1);
}

void MainScreen::CreateTitle() {
    m_title = createSprite(this, "MS_Title1.png", kTitleStart, 0, 1, 1);
    m_title->setAnchorPoint(kTitleAnchor);
    const float pause = 2.0f + 3.0f * randomUnit();
    // Runs alongside the squash below; one changes position and the other scale, so neither
    // disturbs the other.
    m_title->runAction(stage::MoveBy::create(1.0f, kTitleDrop));
    // The count is the largest 32-bit unsigned number. With a cycle of at least 0.6 + 2 = 2.6 s it
    // would take centuries to run out, so the squash is in effect endless.
    m_title->runAction(stage::Repeat::create(
        stage::Sequence::create(stage::ScaleTo::create(0.3f, 1.0f, 0.9f),
                                stage::ScaleTo::create(0.3f, 1.0f, 1.0f), stage::DelayTime::create(pause)),
        4294967295u));
}

void MainScreen::CreateTitleParts() {
    stage::Sprite* part1 = createSprite(m_title, "MS_TitlePart1.png", designCentre(), 0, 1, 1);
    // Replaces the design centre passed to createSprite. The point is in the title's own units, so
    // the part follows the title's drop and squash.
    part1->setPosition(kTitlePart1Position);
    part1->runAction(titlePartWobble(-15.0f, 13.0f));
    stage::Sprite* part2 = createSprite(m_title, "MS_TitlePart2.png", designCentre(), 0, 1, 1);
    part2->setPosition(kTitlePart2Position);
    // The angles mirror those of the first part, so the two lean opposite ways first.
    part2->runAction(titlePartWobble(15.0f, -13.0f));
}

void MainScreen::CreatePlayButton() {
    m_play = createSprite(this, "MS_play.png", kPlayStart, 1, 1, 1);
    m_play->setAnchorPoint(kPlayAnchor);
    // Three actions share Play from here on: this one moves it, the next turns it and the last
    // scales it. The elastic ease carries it past the landing point before it settles.
    m_play->runAction(
        stage::EaseElasticOut::create(stage::JumpTo::create(1.0f, kPlayLanding, 50.0f, 1), 1.0f));
    const float pause = 2.0f + 3.0f * randomUnit();
    // Five turns of 1 s and then the pause: a draw of 0.5 gives 3.5 s, so 8.5 s a cycle. The last
    // turn ends at 0, so Play rests upright during the pause.
    m_play->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::RotateTo::create(1.0f, -10.0f), stage::RotateTo::create(1.0f, 10.0f),
                                stage::RotateTo::create(1.0f, -10.0f), stage::RotateTo::create(1.0f, 10.0f),
                                stage::RotateTo::create(1.0f, 0.0f), stage::DelayTime::create(pause))));
    m_play->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::ScaleTo::create(1.3f, 1.0f), stage::ScaleTo::create(1.3f, 0.9f))));

    const stage::Size size = m_play->contentSize();
    // Half of Play's content size is its centre in its own units, whatever its anchor. As a child,
    // the ray swings and scales with the button.
    stage::Sprite* ray = createSprite(m_play, "MS_ray.png", {size.width * 0.5f, size.height * 0.5f}, 0, 1, 1);
    // Behind the button: below zero, which createSprite's z-order cannot take.
    ray->setLocalZOrder(kRayZ);
    ray->runAction(stage::RepeatForever::create(stage::RotateBy::create(6.0f, 360.0f)));
}

void MainScreen::CreateSmallButtons() {
    m_moreGames = createSprite(this, "setting_MoreApp.png", topEdgePoint(kMoreGamesPosition, false), 1, 1, 1);
    m_moreGames->runAction(smallButtonRock(39.0f));
    m_rate = createSprite(this, "setting_Rate.png", topEdgePoint(kRatePosition, false), 1, 1, 1);
    m_rate->runAction(smallButtonRock(39.0f));
    m_share = createSprite(this, "setting_Share.png", topEdgePoint(kSharePosition, false), 1, 1, 1);
    m_share->runAction(smallButtonRock(29.0f));
    // The picture follows the global Music setting, so a rebuilt title screen shows the state the
    // player left.
    m_sound =
        createSprite(this, Music == 0 ? kSoundOff : kSoundOn, topEdgePoint(kSoundPosition, false), 1, 1, 1);
    m_sound->runAction(smallButtonRock(39.0f));
}

void MainScreen::declareLayout(LayoutTable& table) const {
    table.topBar = {m_moreGames, m_rate, m_share, m_sound};
    // The title is listed although it is no button, because a tap on it starts the trail. A sprite
    // that gains a touch branch in onTouchBegan belongs in this list too.
    table.touched = {m_play, m_title, m_moreGames, m_rate, m_share, m_sound};
    table.faces = {{m_couple, kBrideFace, true}, {m_couple, kGroomFace, true}};
}

bool MainScreen::isBusy() const {
    // The leading :: picks the free helper. Without it the name would find this member, which
    // takes no argument, and the call would not compile.
    return ::isBusy(*m_play);
}

bool MainScreen::onTouchBegan(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    // A touch during the busy time is claimed but does nothing. The tests below run in order and
    // the first match wins, so Play comes before whatever it overlaps and the title gets only what
    // the buttons leave.
    if (isBusy()) return true;
    if (m_play->boundingBox().containsPoint(p)) {
        pressPlay(p);
    } else if (m_moreGames->boundingBox().containsPoint(p)) {
        tapSmallButton(m_moreGames);
        BridgeClass::moreApps();
    } else if (m_rate->boundingBox().containsPoint(p)) {
        tapSmallButton(m_rate);
        BridgeClass::rateUs();
    } else if (m_share->boundingBox().containsPoint(p)) {
        tapSmallButton(m_share);
        shareScreen();
    } else if (m_sound->boundingBox().containsPoint(p)) {
        switchSound();
    } else if (m_title->boundingBox().containsPoint(p) && m_title->opacity() == kIdleOpacity) {
        // The bounding box is a rough test in layer units; kTitleTapArea is in the title's units.
        // The point therefore goes from layer to world and then into the title, which keeps the
        // area on the picture while the title drops or squashes.
        if (kTitleTapArea.containsPoint(m_title->convertToNodeSpace(convertToWorldSpace(p)))) tapTitle();
    }
    return true;
}

void MainScreen::pressPlay(Vec2 touchPoint) {
    // Stays busy until the scene is replaced: there is no way back from here.
    markBusy(*m_play);
    setParticle(this, touchPoint, false);
    // The level changes after the press animation of 0.4 + 0.6 = 1 s. No fade back to 255 is
    // started here, unlike in holdBusy.
    m_play->runAction(
        stage::Sequence::create(stage::EaseElasticIn::create(stage::ScaleTo::create(0.4f, 0.5f), 0.3f),
                                stage::EaseElasticOut::create(stage::ScaleTo::create(0.6f, 1.0f), 0.3f),
                                stage::CallFunc::create([] { changeLevel(kLevelScreenLevel, true); })));
}

void MainScreen::tapSmallButton(stage::Sprite* button) {
    TapButton();
    // Marks Play and not the tapped button, because Play's opacity is what onTouchBegan and
    // onKeyReleased check. One tap so blocks the whole screen for a second.
    holdBusy(m_play);
    button->runAction(pressPulse());
}

void MainScreen::shareScreen() {
    // The picture shows the screen as designed: unsqueezed (still fitted into a portrait
    // window) and without the small buttons.
    const float squeezeX = scaleX();
    // Both scales must be read before setScale below overwrites them.
    const float squeezeY = scaleY();
    setSmallButtonsVisible(false);
    // One factor for both axes removes the squeeze. The buttons and the two saved scales come back
    // as soon as shareImage returns, so the changed look lasts only for that call.
    setScale(fitScale());
    BridgeClass::shareImage();
    setScale(squeezeX, squeezeY);
    setSmallButtonsVisible(true);
}

// Covers the same four sprites as the top bar in declareLayout; a new small button must be added
// in both places, or it would show up in the shared picture.
void MainScreen::setSmallButtonsVisible(bool visible) {
    m_moreGames->setVisible(visible);
    m_rate->setVisible(visible);
    m_share->setVisible(visible);
    m_sound->setVisible(visible);
}

void MainScreen::switchSound() {
    // Pulses directly instead of through tapSmallButton, so the screen isn't marked busy and the
    // sound can be switched again at once.
    m_sound->runAction(pressPulse());
    if (Music == 1) {
        Music = 0;
        m_sound->setTexture(kSoundOff);
        setVolumes(kMutedVolume);
    } else {
        Music = 1;
        m_sound->setTexture(kSoundOn);
        // Set before the click at the end, so that turning the sound on can be heard.
        setVolumes(1.0f);
    }
    // After muting the click is inaudible, which is the point of the switch.
    TapButton();
}

void MainScreen::tapTitle() {
    // One trail at a time: the title can be tapped again once it has faded back to 255.
    markBusy(*m_title);
    // The title is ready again after 2 + 1 = 3 s, while the trail runs its path in 2 s, so one
    // trail has stopped before the next can start.
    m_title->runAction(stage::Sequence::create(stage::DelayTime::create(2.0f), stage::FadeIn::create(1.0f)));
    ParticlePos();
}

void MainScreen::ParticlePos() {
    playSound("TitleTap.mp3");
    auto trail = stage::ParticleSystem::create("ToolCompletion.plist");
    // Ownership passes to the layer in addChild, which leaves `trail` empty; the settings and
    // callbacks after that need this plain pointer.
    stage::ParticleSystem* raw = trail.get();
    raw->setPosition(designCentre());
    // Added to the layer and not to the title, because kTrailPath is in layer units.
    addChild(std::move(trail), kTrailZ);
    raw->setDuration(-1.0f);
    raw->setScale(0.3f);
    const stage::Color4F white{1.0f, 1.0f, 1.0f, 1.0f};
    raw->setStartColor(white);
    raw->setStartColorVar(white);
    raw->setEndColor(white);
    raw->setEndColorVar(white);
    raw->setTotalParticles(150);
    // Held still while it is being set up; the first step of the sequence below starts it.
    raw->stopSystem();
    // The system runs this sequence itself, so `raw` refers to the node that carries the action.
    // Emission starts, follows the path once and is stopped by the last step.
    raw->runAction(stage::Sequence::create(stage::CallFunc::create([raw] { raw->resetSystem(); }),
                                           stage::CardinalSplineTo::create(2.0f, kTrailPath, 1.0f),
                                           stage::CallFunc::create([raw] { raw->stopSystem(); })));
}

void MainScreen::onKeyReleased(stage::KeyCode key) {
    if (key != stage::KeyCode::Back && key != stage::KeyCode::Escape) return;
    if (isBusy()) return;
    // Shares the busy flag with the buttons, so a second press within a second doesn't ask for the
    // popup again.
    holdBusy(m_play);
    BridgeClass::exitGameAdPopup();
}
