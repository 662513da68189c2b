#include "activities/spa/SpaScene.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "activities/frame/ToolMotion.h"
#include "activities/styling/LookState.h"
#include "common/GameGlobals.h"
#include "common/Layout.h"
#include "common/LayoutTable.h"
#include "common/SceneHelpers.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

using stage::Rect;
using stage::Sprite;
using stage::Vec2;

namespace {

constexpr FrameConfig kFrame{.layout = TopBarLayout::C,
                             .topBarZ = 100,
                             .registrationDelay = 2.0f,
                             .gating = TouchGating::Dispatcher,
                             .stopEffectsOnBuild = true};

// Parked pictures are kept far outside the screen, phone margins included.
constexpr Vec2 kOutOfView{100000, 100000};

constexpr std::uint8_t kAvailable = 255;
constexpr std::uint8_t kDimmed = 100;
constexpr std::uint8_t kInUse = 0;

// The side panel: its axis 100 from the left edge, both halves at 0.8.
const OrientedPoint kPanelAt{{100, 464}, {100, 592}};
constexpr float kPanelScale = 0.8f;
constexpr int kPanelZ = 5;
// Both twins list the face's skin fourth, after the eyes and the shoulders.
constexpr std::size_t kFacePart = 3;
constexpr Vec2 kUpArrowAt{0, 692};
constexpr Vec2 kDownArrowAt{0, 55};
constexpr float kArrowPressedScale = 1.1f;

constexpr int kCharacterZ = 0;
constexpr int kAboveCanvasZ = 7;
constexpr int kCapZ = 8;
constexpr int kDropZ = 5;
constexpr int kCanvasZ = 3;
constexpr int kPanelToolZ = 5;
constexpr int kHolderZ = 0;
constexpr int kStandZ = 6;
constexpr int kInHandZ = 10;
constexpr int kSliceOnEyeZ = 8;
constexpr int kPadOnEyeZ = 6;
constexpr int kWaterZ = 11;
constexpr int kSteamZ = 11;
constexpr int kPinkLightZ = 9;
constexpr float kDropScale = 0.2f;

// A panel tool, its in-hand picture, where it stands on the side panel, and its scale there as a
// part of the fitted scale.
struct ToolSpec {
    const char* panelPicture;
    const char* inHandPicture;
    Vec2 panelAt;
    float fitted;
    const char* loopSound;
};
constexpr ToolSpec kNoPage{};
constexpr std::array<ToolSpec, SpaScene::kTools> kToolSpecs{{
    {"SV_SpaBrush1.png", "SV_SpaBrush1.png", {0, 550}, 1.0f, nullptr},
    {"SV_Shower.png", "SV_Shower.png", {0, 370}, 1.0f, "Shower.mp3"},
    {"SV_PanelTowel.png", "SV_UseTowel.png", {0, 190}, 1.0f, nullptr},
    {"SV_SpaBrush2.png", "SV_SpaBrush2.png", {0, 600}, 0.8f, nullptr},
    {"SV_Shower.png", "SV_Shower.png", {0, 370}, 1.0f, "Shower.mp3"},
    {"SV_PanelTowel.png", "SV_UseTowel.png", {0, 190}, 1.0f, nullptr},
    {"SV_PanelStimmer.png", "SV_PanelStimmer.png", {0, 550}, 1.0f, "blower.mp3"},
    kNoPage,
    kNoPage,
    kNoPage,
    kNoPage,
    kNoPage,
    {"SV_cucumberUSe.png", "SV_cucumberUSe.png", {-30, 570}, 0.5f, nullptr},
    {"SV_cucumberUSe.png", "SV_cucumberUSe.png", {30, 570}, 0.5f, nullptr},
    {"SV_Shower.png", "SV_Shower.png", {0, 370}, 1.0f, "Shower.mp3"},
    {"SV_PanelTowel.png", "SV_UseTowel.png", {0, 190}, 1.0f, nullptr},
    {"SV_Powderuse.png", "SV_Powderuse.png", {0, 400}, 0.8f, "View Complate Particle.mp3"},
    kNoPage,
    {"SV_under_eye.png", "SV_under_eye.png", {-25, 190}, 0.75f, nullptr},
    {"SV_under_eye.png", "SV_under_eye.png", {25, 175}, 0.75f, nullptr},
}};
constexpr float kBrush2PanelRotation = 20.0f;

// The pictures behind a page's tools, and the page each belongs to.
struct HolderSpec {
    const char* picture;
    Vec2 at;
    int page;
};
constexpr std::array<HolderSpec, 5> kHolders{{{"SV_panel_maskBottal1.png", {0, 550}, 0},
                                              {"SV_panel_maskBottal2.png", {0, 550}, 1},
                                              {"SV_panel_plate.png", {0, 550}, 2},
                                              {"SV_PowderPanel.png", {0, 340}, 3},
                                              {"SV_UnderEyePlate.png", {0, 160}, 3}}};
constexpr Vec2 kStandAt{0, 550};

// What a page shows: its tools with the opacity each starts at (none: it keeps its own).
struct PageTool {
    int tool;
    std::optional<std::uint8_t> opacity;
};
struct PageSpec {
    std::array<PageTool, 4> tools;
    int toolCount;
    bool showsStand;
};
constexpr std::array<PageSpec, SpaScene::kPages> kPageSpecs{{
    {{{{SpaScene::kBrush1, kAvailable}, {SpaScene::kShower1, kDimmed}, {SpaScene::kTowel1, kDimmed}, {}}},
     3,
     false},
    {{{{SpaScene::kBrush2, kAvailable}, {SpaScene::kShower2, kDimmed}, {SpaScene::kTowel2, kDimmed}, {}}},
     3,
     true},
    {{{{SpaScene::kSlice1, std::nullopt},
       {SpaScene::kSlice2, std::nullopt},
       {SpaScene::kShower3, kDimmed},
       {SpaScene::kTowel3, kDimmed}}},
     4,
     false},
    {{{{SpaScene::kSteamer, kAvailable},
       {SpaScene::kPowder, kAvailable},
       {SpaScene::kPad1, kAvailable},
       {SpaScene::kPad2, kAvailable}}},
     4,
     false},
}};

// The shower wets what lies under its spray, below-left of the in-hand picture; the towel wipes
// round its middle.
constexpr Vec2 kWaterFromShower{-25, 55};
constexpr Rect kWetArea{-125, -50, 50, 50};
constexpr Rect kWipeArea{-30, -30, 60, 70};
constexpr Vec2 kSteamFromSteamer{0, 20};
constexpr Vec2 kSliceOnPatch{0, 25};
constexpr Vec2 kPadOnPatch{0, -10};
constexpr Vec2 kSlicesSlideBy{0, -1500};
constexpr float kSlicesSlideSeconds = 0.7f;

constexpr std::uint8_t kMaskWashPerDrop = 6;
constexpr std::uint8_t kMaskWashedBelow = 16;
constexpr std::uint8_t kDirtPerWipe = 2;

constexpr float kBrush1RubSeconds = 1.1f;
constexpr float kBrush2RubSeconds = 0.82f;
constexpr float kTowelRubSeconds = 0.68f;
constexpr float kHoldOverFaceSeconds = 5.0f;
constexpr float kFinishCallbackDelay = 0.6f;
constexpr float kReturnSeconds = 0.5f;
constexpr float kPanelBackAfter = 0.49f;
constexpr float kTouchOffAfterReturn = 0.5f;
constexpr float kTouchOffAfterStep = 1.0f;
constexpr float kOpenEyesSeconds = 3.5f;
constexpr float kClosedEyesSeconds = 0.2f;

std::unique_ptr<stage::Action> opacityNow(std::uint8_t opacity) {
    return stage::FadeTo::create(0.0, opacity);
}

// A wet drop runs down its cheek and shrinks away, then starts again at its home.
std::unique_ptr<stage::Action> dripLoop() {
    return stage::RepeatForever::create(stage::Sequence::create(
        stage::Spawn::create(stage::ScaleTo::create(1.0, kDropScale), stage::MoveBy::create(1.0, {0, -5})),
        stage::Spawn::create(stage::ScaleTo::create(1.0, 0.0f), stage::MoveBy::create(1.0, {0, -5})),
        stage::MoveBy::create(0.0, {0, 10})));
}

// A dry drop breathes, so that its checkpoint is never quite still; odd drops slower.
std::unique_ptr<stage::Action> dryPulse(int index) {
    const bool even = index % 2 == 0;
    return stage::RepeatForever::create(stage::Sequence::create(
        stage::ScaleTo::create(even ? 0.3 : 0.6, 0.95f), stage::ScaleTo::create(even ? 0.6 : 0.9, 1.0f)));
}

Rect offsetArea(const Rect& area, Vec2 by) {
    return {area.origin + by, area.size};
}

bool isShower(int tool) {
    return tool == SpaScene::kShower1 || tool == SpaScene::kShower2 || tool == SpaScene::kShower3;
}

}  // namespace

SpaScene::SpaScene(const SpaTwin& twin) : ActivityFrame(kFrame), m_twin(twin) {}

bool SpaScene::init() {
    if (!ActivityFrame::init()) return false;
    resetLookForSpa();
    m_soundThrottle = createSprite(this, "", designCentre(), 0, 1, 1);
    m_background = createSpriteBG(this, "SV_bg.png", designCentre(), 0, 1, 1);
    createCharacter();
    createPanel();
    m_canvas.emplace(*this, kCanvasZ, "brush.png", stage::BlendFunc::eraseByColor());
    CreateTopBar();
    setPanel();
    scheduleTouchRegistration();
    return true;
}

// The head, the dirt on it, the dark circles, the drops and the two masks; the eyes start blinking.
void SpaScene::createCharacter() {
    for (int i = 0; i < m_twin.partCount; ++i) {
        const SpaPart& spec = m_twin.parts[slot(i)];
        m_parts[slot(i)] = createSprite(this, spec.picture, spec.at, kCharacterZ, spec.scale, spec.scale);
    }
    for (int i = kOpenEyes; i < m_twin.partCount; ++i) m_parts[slot(i)]->setLocalZOrder(kAboveCanvasZ);
    m_parts[kCap]->setLocalZOrder(kCapZ);
    startEyeBlink();
    m_dust = createSprite(this, "SV_dust.png", m_twin.dustAt, kCharacterZ, 1, 1);
    m_blackDots = createSprite(this, "SV_blackDot.png", m_twin.blackDotsAt, kCharacterZ, 1, 1);
    for (std::size_t i = 0; i < m_eyePatches.size(); ++i) {
        m_eyePatches[i] = createSprite(this, m_twin.eyePatch, m_twin.eyePatchAt[i], kCharacterZ, 1, 1);
        m_eyePatches[i]->setTag(kPatchFree);
    }
    m_eyePatches[1]->setFlippedX(true);
    for (std::size_t i = 0; i < m_drops.size(); ++i) {
        Sprite* drop =
            createSprite(this, "Water_Drop.png", m_twin.dropHome[i], kDropZ, kDropScale, kDropScale);
        drop->setOpacity(0);
        m_drops[i] = drop;
    }
    for (std::size_t i = 0; i < m_faceMasks.size(); ++i) {
        m_faceMasks[i] = createSprite(this, m_twin.faceMask[i], m_twin.faceMaskAt, kCharacterZ, 1, 1);
        m_faceMasks[i]->setOpacity(0);
    }
}

// The side panel with its arrows, every tool with its in-hand picture, the holders, the stand
// and the particle systems of the tools.
void SpaScene::createPanel() {
    m_panel.build(*this, PanelEdge::Left, leftEdge(kPanelAt), kPanelZ, kPanelScale);
    m_panel.addArrows(*m_panel.panel(), kUpArrowAt, kDownArrowAt, 1);
    m_panel.setPages(kPages, PageTurn::WrapRound);
    createPanelTools();
    m_stand = createSprite(m_panel.panel(), "SV_stand_up.png", kStandAt, kStandZ, 1, 1);
    createParticles();
    linkTools();
}

void SpaScene::createPanelTools() {
    Sprite* panel = m_panel.panel();
    for (std::size_t i = 0; i < kToolSpecs.size(); ++i) {
        const ToolSpec& spec = kToolSpecs[i];
        const char* panelPicture = spec.panelPicture != nullptr ? spec.panelPicture : "";
        const char* inHandPicture = spec.inHandPicture != nullptr ? spec.inHandPicture : "";
        m_panelTools[i] = createSprite(panel, panelPicture, spec.panelAt, kPanelToolZ, 0, 0);
        m_inHand[i] = createSprite(this, inHandPicture, kOutOfView, kInHandZ, 1, 1);
    }
    for (std::size_t i = 0; i < kHolders.size(); ++i)
        m_holders[i] = createSprite(panel, kHolders[i].picture, kHolders[i].at, kHolderZ, 0, 0);
    m_panelTools[kBrush2]->setFlippedX(true);
    m_inHand[kBrush2]->setFlippedX(true);
    m_panelTools[kBrush2]->setRotation(kBrush2PanelRotation);
    m_inHand[kPad1]->setFlippedX(true);
}

void SpaScene::createParticles() {
    const auto add = [this](const char* file, int z) {
        auto particles = stage::ParticleSystem::create(file);
        stage::ParticleSystem* raw = particles.get();
        addChild(std::move(particles), z);
        raw->stopSystem();
        return raw;
    };
    m_water = add("water1.plist", kWaterZ);
    m_water->setStartSize(10);
    m_water->setAngleVar(70);
    m_water->setSpeedVar(100);
    m_water->setGravity({-500, -500});
    m_water->setPosVar({20, 20});
    m_steam = add("steam.plist", kSteamZ);
    m_pinkLight = add("pinklight1.plist", kPinkLightZ);
}

void SpaScene::linkTools() {
    m_tools = DraggedTools::addTo(*this, kNoTool);
    for (std::size_t i = 0; i < kToolSpecs.size(); ++i) {
        if (kToolSpecs[i].panelPicture == nullptr) continue;
        m_tools->add({.number = static_cast<int>(i),
                      .panel = m_panelTools[i],
                      .dragged = m_inHand[i],
                      .grabOffset = adjustPosition(),
                      .loopSound = kToolSpecs[i].loopSound,
                      .draggedZ = kInHandZ,
                      .restingZ = kInHandZ,
                      .swapsByScale = false});
    }
}

Vec2 SpaScene::adjustPosition() const {
    return {0, phonePosChange / 3.0f};
}

// Shows the tools of the page on show and sets its work back to the start.
void SpaScene::setPanel() {
    HoldTouchOFF(1.0f);
    m_canvas->clear();
    for (Sprite* mask : m_faceMasks) mask->setOpacity(0);
    const bool eyesCovered = std::any_of(m_eyePatches.begin(), m_eyePatches.end(),
                                         [](const Sprite* p) { return p->tag() == kPatchCovered; });
    if (eyesCovered) {
        startEyeBlink();
        for (Sprite* patch : m_eyePatches) patch->setTag(kPatchFree);
        for (int slice : {kSlice1, kSlice2}) {
            inHand(slice)->setPosition(kOutOfView);
            panelTool(slice)->setOpacity(kAvailable);
        }
    }
    for (std::size_t i = 0; i < m_drops.size(); ++i) {
        Sprite* drop = m_drops[i];
        drop->stopAllActions();
        drop->setPosition(m_twin.dropHome[i]);
        drop->runAction(dryPulse(static_cast<int>(i)));
        drop->setTag(kDry);
        drop->setOpacity(0);
    }
    m_stand->stopAllActions();
    m_stand->setScale(0);
    for (Sprite* tool : m_panelTools) tool->setScale(0);
    for (Sprite* holder : m_holders) {
        holder->setScale(0);
        holder->setOpacity(kAvailable);
    }
    const PageSpec& shown = kPageSpecs[slot(page())];
    for (int i = 0; i < shown.toolCount; ++i) {
        const PageTool& entry = shown.tools[slot(i)];
        Sprite* tool = panelTool(entry.tool);
        tool->setScale(fittedScale(*tool) * kToolSpecs[slot(entry.tool)].fitted);
        if (entry.opacity) tool->setOpacity(*entry.opacity);
    }
    for (std::size_t i = 0; i < kHolders.size(); ++i) {
        if (kHolders[i].page == page()) m_holders[i]->setScale(fittedScale(*m_holders[i]));
    }
    if (shown.showsStand) m_stand->setScale(1);
}

void SpaScene::startEyeBlink() {
    Sprite* open = m_parts[kOpenEyes];
    Sprite* closed = m_parts[kClosedEyes];
    open->stopAllActions();
    closed->stopAllActions();
    open->setOpacity(255);
    closed->setOpacity(0);
    open->runAction(stage::RepeatForever::create(
        stage::Sequence::create(opacityNow(255), stage::DelayTime::create(kOpenEyesSeconds), opacityNow(0),
                                stage::DelayTime::create(kClosedEyesSeconds))));
    closed->runAction(stage::RepeatForever::create(
        stage::Sequence::create(opacityNow(0), stage::DelayTime::create(kOpenEyesSeconds), opacityNow(255),
                                stage::DelayTime::create(kClosedEyesSeconds))));
}

void SpaScene::stopEyeBlink(bool open) {
    m_parts[kOpenEyes]->stopAllActions();
    m_parts[kClosedEyes]->stopAllActions();
    m_parts[kOpenEyes]->setOpacity(open ? 255 : 0);
    m_parts[kClosedEyes]->setOpacity(open ? 0 : 255);
}

// --- Touches ----------------------------------------------------------------------------------

bool SpaScene::onTouchBegan(stage::Touch& touch) {
    // Every touch start, even one the busy guard swallows, lets the next rub sound start at once.
    m_soundThrottle->stopAllActions();
    if (handleFrameTouch(touch) != FrameTouch::Passed) return true;
    // While one finger holds a tool, another neither takes a tool nor turns the page: the page
    // change would switch all input off and lose the lift of the finger that holds the tool.
    if (m_tools->holdsTool()) return true;
    const Vec2 world = convertToWorldSpace(m_touchPoint);
    if (const int direction = m_panel.arrowAt(world); direction != 0) {
        TapButton();
        m_panel.turn(direction, kArrowPressedScale);
        setPanel();
        return true;
    }
    pickToolAt(m_panel.toPanelSpace(world), touch.id());
    return true;
}

void SpaScene::onTouchMoved(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (!m_tools->holdsTool() || m_tools->isOtherFinger(touch.id())) return;
    m_tools->follow(p);
    switch (const int tool = m_tools->activeTool()) {
        case kBrush1:
        case kBrush2:
            brush(tool, touch);
            break;
        case kShower1:
        case kShower2:
        case kShower3:
            shower(tool);
            break;
        case kTowel1:
        case kTowel2:
        case kTowel3:
            towel(tool);
            break;
        case kSlice1:
        case kSlice2:
        case kPad1:
        case kPad2:
            placeOnEye(tool);
            break;
        case kSteamer: {
            Sprite* steamer = inHand(kSteamer);
            const stage::Size size = steamer->contentSize();
            m_steam->setPosition(steamer->position() + kSteamFromSteamer);
            // The upper half of the steamer, where the steam comes out.
            const Rect steamArea{steamer->position() + Vec2{-size.width * 0.5f, 0},
                                 {size.width, size.height * 0.5f}};
            holdOverFace(tool, anyDropIn(steamArea));
            break;
        }
        case kPowder:
            m_pinkLight->setPosition(inHand(kPowder)->position());
            holdOverFace(tool, anyDropIn(inHand(kPowder)->boundingBox()));
            break;
        default:
            break;
    }
}

void SpaScene::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    // Another finger lifting leaves the tool and its sound alone.
    if (m_tools->isOtherFinger(touch.id())) return;
    stopPlayingEffect();
    toolTouchEnd();
    m_tools->release();
}

void SpaScene::pickToolAt(Vec2 panelPoint, int touchId) {
    const DraggedTool* picked =
        m_tools->toolAt(panelPoint, [](const DraggedTool& t) { return t.panel->opacity() == kAvailable; });
    if (picked == nullptr) return;
    TapItem();
    picked->panel->setOpacity(kInUse);
    m_tools->pickUp(picked->number, touchId, m_touchPoint);
    pickUp(picked->number);
}

// What each tool does as it comes into the hand.
void SpaScene::pickUp(int tool) {
    Sprite* held = inHand(tool);
    if (tool == kBrush1 || tool == kBrush2) {
        Sprite* mask = faceMaskOf(tool);
        // A brush put down half-way goes on with the painting it left.
        if (mask->opacity() == 255) return;
        mask->setOpacity(255);
        reSetDraw();
    } else if (isShower(tool)) {
        m_water->setPosition(held->position() + kWaterFromShower);
        m_water->resetSystem();
    } else if (tool == kSteamer) {
        m_steam->setPosition(held->position());
        m_steam->resetSystem();
    } else if (tool == kPowder) {
        m_pinkLight->setPosition(held->position());
        m_pinkLight->resetSystem();
    }
}

// An opaque copy of the bare face over the real face and its mask: what the brush rubs away.
void SpaScene::reSetDraw() {
    const std::array<stage::Node*, 8> face{m_parts[0], m_parts[1],  m_parts[2],      m_parts[3],
                                           m_dust,     m_blackDots, m_eyePatches[0], m_eyePatches[1]};
    m_canvas->snapshot(face);
}

Vec2 SpaScene::previousTouchPoint(const stage::Touch& touch) const {
    return convertToNodeSpace(stage::engine().director().convertToGL(touch.previousLocationInView()));
}

// The rub sounds go through playSFX; the tools' loops belong to the hand that holds them.
void SpaScene::stopPlayingEffect() {
    stage::engine().audio().stopEffect(SFX);
}

void SpaScene::rubSound(const char* file, float throttleSeconds) {
    if (m_soundThrottle->numberOfRunningActions() > 0) return;
    m_soundThrottle->runAction(stage::DelayTime::create(throttleSeconds));
    playSFX(file);
}

// A finishing step changes the panel 0.6 s later, after the tool's return has shown it again.
void SpaScene::afterFinish(const std::function<void()>& callback) {
    m_background->runAction(stage::Sequence::create(stage::DelayTime::create(kFinishCallbackDelay),
                                                    stage::CallFunc::create(callback)));
}

void SpaScene::showSparkle() {
    setParticle(this, designCentre(), false);
}

void SpaScene::setFlags(std::initializer_list<int> flags) {
    for (const int flag : flags) m_used[slot(flag)] = 1;
}

int SpaScene::usedFlagSum() const {
    return std::accumulate(m_used.begin(), m_used.end(), 0);
}

void SpaScene::toolTouchEnd() {
    stopPlayingEffect();
    if (usedFlagSum() == kFlagsWhenDone) {
        m_used[kCompletionGuard] = 1;
        showCompletion();
    }
    if (!m_tools->holdsTool()) return;
    const int tool = m_tools->activeTool();
    HoldTouchOFF(kTouchOffAfterReturn);
    Sprite* held = inHand(tool);
    Sprite* panel = panelTool(tool);
    held->stopAllActions();
    // The panel shows the tool again just before its picture is home.
    opacityLater(panel, kPanelBackAfter, kAvailable);
    const Vec2 home = convertToNodeSpace(m_panel.panel()->convertToWorldSpace(panel->position()));
    held->runAction(stage::Sequence::create(stage::MoveTo::create(kReturnSeconds, home),
                                            stage::Place::create(kOutOfView)));
    if (isShower(tool)) m_water->stopSystem();
    if (tool == kSteamer) m_steam->stopSystem();
    if (tool == kPowder) m_pinkLight->stopSystem();
    m_tools->release();
}

// --- Tools ------------------------------------------------------------------------------------

bool SpaScene::anyDropIn(const Rect& area) const {
    return std::any_of(m_drops.begin(), m_drops.end(),
                       [&area](const Sprite* d) { return d->boundingBox().intersectsRect(area); });
}

bool SpaScene::allDropsTagged(int tag) const {
    return std::all_of(m_drops.begin(), m_drops.end(), [tag](const Sprite* d) { return d->tag() == tag; });
}

bool SpaScene::anyDropShown() const {
    return std::any_of(m_drops.begin(), m_drops.end(), [](const Sprite* d) { return d->opacity() == 255; });
}

Sprite* SpaScene::faceMaskOf(int tool) const {
    return tool == kBrush1 || tool == kShower1 ? m_faceMasks[0] : m_faceMasks[1];
}

// Each stroke rubs the snapshot away under the brush head, so that the mask shows through, and
// marks the drops it passed as brushed.
void SpaScene::brush(int tool, const stage::Touch& touch) {
    Sprite* held = inHand(tool);
    Vec2 offset = adjustPosition();
    if (tool == kBrush1) {
        // The head is at the picture's upper left corner.
        const stage::Size size = held->contentSize();
        offset += Vec2{25 - size.width * 0.5f, size.height * 0.5f - 25};
    } else {
        held->setPosition(m_touchPoint);
    }
    if (!m_canvas->stroke(m_touchPoint, previousTouchPoint(touch), offset)) return;
    for (Sprite* drop : m_drops) {
        if (!m_canvas->brushTouches(*drop)) continue;
        drop->setTag(kBrushed);
        rubSound(tool == kBrush1 ? "Rub Sound3.mp3" : "Rub Sound4.mp3",
                 tool == kBrush1 ? kBrush1RubSeconds : kBrush2RubSeconds);
    }
    if (allDropsTagged(kBrushed)) finishBrush(tool);
}

void SpaScene::finishBrush(int tool) {
    stopPlayingEffect();
    showSparkle();
    toolTouchEnd();
    m_canvas->clear();
    HoldTouchOFF(kTouchOffAfterStep);
    afterFinish([this, tool] {
        if (tool == kBrush1) stopPlayingEffect();
        panelTool(tool)->setOpacity(kDimmed);
        panelTool(tool == kBrush1 ? kShower1 : kShower2)->setOpacity(kAvailable);
    });
}

// Drops under the spray become wet and run; the first two showers wash their page's mask off
// drop by drop.
void SpaScene::shower(int tool) {
    const Vec2 at = inHand(tool)->position();
    m_water->setPosition(at + kWaterFromShower);
    const Rect wet = offsetArea(kWetArea, at);
    bool maskStillOn = false;
    for (std::size_t i = 0; i < m_drops.size(); ++i) {
        Sprite* drop = m_drops[i];
        if (drop->tag() == kWet || !drop->boundingBox().intersectsRect(wet)) continue;
        drop->setTag(kWet);
        drop->stopAllActions();
        drop->setPosition(m_twin.dropHome[i]);
        drop->setOpacity(255);
        drop->setScale(kDropScale);
        drop->runAction(dripLoop());
        if (tool == kShower3) continue;
        Sprite* mask = faceMaskOf(tool);
        if (mask->opacity() >= kMaskWashedBelow) {
            mask->setOpacity(static_cast<std::uint8_t>(mask->opacity() - kMaskWashPerDrop));
            maskStillOn = true;
        } else {
            mask->setOpacity(0);
        }
    }
    if (allDropsTagged(kWet) && !maskStillOn) finishShower(tool);
}

void SpaScene::finishShower(int tool) {
    stopPlayingEffect();
    for (Sprite* mask : m_faceMasks) mask->setOpacity(0);
    showSparkle();
    const int towelTool = tool == kShower1 ? kTowel1 : tool == kShower2 ? kTowel2 : kTowel3;
    afterFinish([this, tool, towelTool] {
        panelTool(tool)->setOpacity(kDimmed);
        panelTool(towelTool)->setOpacity(kAvailable);
    });
    if (tool == kShower3) {
        startEyeBlink();
        for (int slice : {kSlice1, kSlice2})
            inHand(slice)->runAction(stage::MoveBy::create(kSlicesSlideSeconds, kSlicesSlideBy));
    }
    toolTouchEnd();
    HoldTouchOFF(kTouchOffAfterStep);
}

// The towel wipes the shown drops away round its middle, and the page's dirt fades with them.
void SpaScene::towel(int tool) {
    const Rect wipe = offsetArea(kWipeArea, inHand(tool)->position());
    Sprite* dirt = tool == kTowel1 ? m_dust : tool == kTowel2 ? m_blackDots : nullptr;
    for (Sprite* drop : m_drops) {
        if (drop->opacity() != 255 || !drop->boundingBox().intersectsRect(wipe)) continue;
        drop->setOpacity(0);
        rubSound("Rub Sound2.mp3", kTowelRubSeconds);
        if (dirt != nullptr && dirt->opacity() > 0)
            dirt->setOpacity(static_cast<std::uint8_t>(std::max(dirt->opacity() - kDirtPerWipe, 0)));
    }
    if (!anyDropShown()) finishTowel(tool);
}

void SpaScene::finishTowel(int tool) {
    stopPlayingEffect();
    showSparkle();
    if (tool == kTowel1) {
        m_dust->setOpacity(0);
        setFlags({0, 1, 2});
        afterFinish([this] {
            panelTool(kTowel1)->setOpacity(kDimmed);
            panelTool(kBrush1)->setOpacity(kAvailable);
        });
    } else if (tool == kTowel2) {
        m_blackDots->setOpacity(0);
        setFlags({3, 4, 5});
        afterFinish([this] {
            panelTool(kTowel2)->setOpacity(kDimmed);
            panelTool(kBrush2)->setOpacity(kAvailable);
        });
    } else {
        setFlags({12, 13, 14, 15});
        afterFinish([this] {
            panelTool(kShower3)->setOpacity(kDimmed);
            panelTool(kTowel3)->setOpacity(kDimmed);
            // The slices are offered again, and the eyes must take them again.
            for (Sprite* patch : m_eyePatches) patch->setTag(kPatchFree);
            for (int slice : {kSlice1, kSlice2}) panelTool(slice)->setOpacity(kAvailable);
        });
    }
    toolTouchEnd();
    HoldTouchOFF(kTouchOffAfterStep);
}

// A slice or a pad stays on the first free eye that its picture lies over; the hand is then empty.
void SpaScene::placeOnEye(int tool) {
    Sprite* held = inHand(tool);
    const bool slice = tool == kSlice1 || tool == kSlice2;
    for (Sprite* patch : m_eyePatches) {
        if (patch->tag() == kPatchCovered || !patch->boundingBox().containsPoint(held->position())) continue;
        if (slice) playSound("Color fill tap.mp3");
        stopEyeBlink(false);
        patch->setTag(kPatchCovered);
        held->setLocalZOrder(slice ? kSliceOnEyeZ : kPadOnEyeZ);
        held->setPosition(patch->position() + (slice ? kSliceOnPatch : kPadOnPatch));
        m_tools->letGo();
        break;
    }
    const bool bothCovered = std::all_of(m_eyePatches.begin(), m_eyePatches.end(),
                                         [](const Sprite* p) { return p->tag() == kPatchCovered; });
    if (!bothCovered || m_tools->holdsTool()) return;
    if (slice) {
        finishSlices();
    } else {
        finishPads();
    }
}

void SpaScene::finishSlices() {
    stopPlayingEffect();
    HoldTouchOFF(kTouchOffAfterStep);
    showSparkle();
    panelTool(kShower3)->setOpacity(kAvailable);
}

void SpaScene::finishPads() {
    HoldTouchOFF(kTouchOffAfterStep);
    for (Sprite* patch : m_eyePatches) patch->runAction(stage::FadeTo::create(0.5, 0));
    inHand(kPad1)->runAction(stage::Sequence::create(stage::FadeTo::create(0.5, 0),
                                                     stage::CallFunc::create([this] { padsDone(); }),
                                                     stage::Place::create(kOutOfView), opacityNow(255)));
    inHand(kPad2)->runAction(stage::Sequence::create(stage::FadeTo::create(1.0, 0),
                                                     stage::Place::create(kOutOfView), opacityNow(255)));
}

void SpaScene::padsDone() {
    setFlags({kPad1, kPad2});
    for (Sprite* patch : m_eyePatches) patch->setTag(kPatchFree);
    panelTool(kPad1)->setOpacity(kAvailable);
    panelTool(kPad2)->setOpacity(kAvailable);
    showSparkle();
    startEyeBlink();
    toolTouchEnd();
}

// Held over the face for 5 s the steamer or the puff has done its work; moved off, it starts again.
void SpaScene::holdOverFace(int tool, bool overFace) {
    Sprite* held = inHand(tool);
    if (!overFace) {
        held->stopAllActions();
        return;
    }
    if (held->numberOfRunningActions() > 0) return;
    held->runAction(stage::Sequence::create(stage::DelayTime::create(kHoldOverFaceSeconds),
                                            stage::CallFunc::create([this, tool] {
                                                if (tool == kSteamer) {
                                                    steamDone();
                                                } else {
                                                    powderDone();
                                                }
                                            })));
}

void SpaScene::steamDone() {
    stopPlayingEffect();
    setFlags({kSteamer});
    showSparkle();
    toolTouchEnd();
}

void SpaScene::powderDone() {
    stopPlayingEffect();
    setFlags({17});
    showSparkle();
    toolTouchEnd();
}

void SpaScene::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    m_tools->declareTouched(table);
    table.touched.push_back(m_panel.previousArrow());
    table.touched.push_back(m_panel.nextArrow());
    table.faces.push_back({m_parts.at(kFacePart), m_twin.faceOval, true});
    Container panel{{m_panel.previousArrow(), m_panel.nextArrow(), m_stand}, m_panel.board(), true};
    for (const stage::Sprite* tool : m_panelTools) panel.movers.push_back(tool);
    for (const stage::Sprite* holder : m_holders) panel.movers.push_back(holder);
    table.containers.push_back(panel);
}
