#include "activities/spa/SpaScene.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <functional>
#include <utility>

#include "activities/frame/ToolMotion.h"
#include "activities/frame/Vocabulary.h"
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

// A panel tool is taken while opaque. One whose turn has not come, or has passed, shows fainter
// here than the game's dimmed pictures elsewhere; one in the hand or on the face is hidden.
constexpr std::uint8_t kFaint = 100;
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
constexpr int kWaterZ = 11;
constexpr int kSteamZ = 11;
constexpr int kPinkLightZ = 9;
constexpr float kDropScale = 0.2f;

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

constexpr int kStandPage = 1;

// The shower wets what lies under its spray, below-left of the in-hand picture; the towel wipes
// round its middle.
constexpr Vec2 kWaterFromShower{-25, 55};
constexpr Rect kWetArea{-125, -50, 50, 50};
constexpr Rect kWipeArea{-30, -30, 60, 70};
constexpr Vec2 kSteamFromSteamer{0, 20};
constexpr Vec2 kSlicesSlideBy{0, -1500};
constexpr float kSlicesSlideSeconds = 0.7f;

// A drop takes 6 off the mask while the mask stands at 16 or more, so the lowest result is 16 - 6
// = 10 and the byte cannot wrap below zero. From 255, 36 drops leave 39; finishShower clears the
// rest.
constexpr std::uint8_t kMaskWashPerDrop = 6;
constexpr std::uint8_t kMaskWashedBelow = 16;
constexpr std::uint8_t kDirtPerWipe = 2;

constexpr float kHoldOverFaceSeconds = 5.0f;
constexpr float kFinishCallbackDelay = 0.6f;
constexpr float kReturnSeconds = 0.5f;
constexpr float kPanelBackAfter = 0.49f;
constexpr float kTouchOffAfterReturn = 0.5f;
constexpr float kTouchOffAfterStep = 1.0f;
constexpr float kOpenEyesSeconds = 3.5f;
constexpr float kClosedEyesSeconds = 0.2f;
// The first pad fades from the eye in half a second and the second in a whole one.
constexpr float kFirstPadFadeSeconds = 0.5f;
constexpr float kOtherPadFadeSeconds = 1.0f;
constexpr float kEyePatchFadeSeconds = 0.5f;

// How a slice or a pad lies on an eye: the sound it makes there, its z-order and where it lies
// from the middle of the dark circle.
struct EyeCover {
    const char* sound;
    int z;
    Vec2 onPatch;
};
constexpr EyeCover kSliceOnEye{"Color fill tap.mp3", 8, {0, 25}};
constexpr EyeCover kPadOnEye{nullptr, 6, {0, -10}};

std::unique_ptr<stage::Action> opacityNow(std::uint8_t opacity) {
    return stage::FadeTo::create(0.0, opacity);
}

// A wet drop runs down its cheek and shrinks away, then starts again at its home.
std::unique_ptr<stage::Action> dripLoop() {
    // Each half moves 5 down and the last step moves 10 up, so a round ends where it began and the
    // drop does not drift however long it loops. From the second round on it starts at scale 0, so
    // the first second makes it grow back to 0.2.
    return stage::RepeatForever::create(stage::Sequence::create(
        stage::Spawn::create(stage::ScaleTo::create(1.0, kDropScale), stage::MoveBy::create(1.0, {0, -5})),
        stage::Spawn::create(stage::ScaleTo::create(1.0, 0.0f), stage::MoveBy::create(1.0, {0, -5})),
        stage::MoveBy::create(0.0, {0, 10})));
}

// A dry drop breathes, so that its checkpoint is never quite still; odd drops slower.
std::unique_ptr<stage::Action> dryPulse(int index) {
    const bool even = index % 2 == 0;
    // An even drop takes 0.3 + 0.6 = 0.9 s a round, an odd one 0.6 + 0.9 = 1.5 s. The pulse holds
    // the scale near 1, about five times the 0.2 of a wet drop, so a dry checkpoint is a much
    // larger target.
    return stage::RepeatForever::create(stage::Sequence::create(
        stage::ScaleTo::create(even ? 0.3 : 0.6, 0.95f), stage::ScaleTo::create(even ? 0.6 : 0.9, 1.0f)));
}

Rect offsetArea(const Rect& area, Vec2 by) {
    return {area.origin + by, area.size};
}

Vec2 middleOf(const Rect& area) {
    return {area.midX(), area.midY()};
}

// The steam comes out of the steamer's upper half.
Rect steamArea(Vec2 steamerAt, stage::Size steamerSize) {
    return {steamerAt + Vec2{-steamerSize.width * 0.5f, 0}, {steamerSize.width, steamerSize.height * 0.5f}};
}

// When a drop or an eye needs a tool no more.
bool isBrushed(const Sprite& drop) {
    return drop.tag() == SpaScene::kBrushed;
}
bool isWet(const Sprite& drop) {
    return drop.tag() == SpaScene::kWet;
}
bool isDry(const Sprite& drop) {
    return drop.opacity() != kOpaque;
}
bool isCovered(const Sprite& eye) {
    return eye.tag() == SpaScene::kPatchCovered;
}

// Every flag that some tool's finished task sets: the scene is complete once all are set.
int flagsToSet(std::span<const SpaTool> tools) {
    SpaFlags all = 0;
    for (const SpaTool& tool : tools) all |= tool.finishes;
    return std::popcount(all);
}

}  // namespace

const SpaScene::KindRules& SpaScene::rulesOf(SpaToolKind kind) {
    // In the order of SpaToolKind.
    static constexpr auto kRules = std::to_array<KindRules>({
        {.kind = SpaToolKind::Brush,
         .pickUp = &SpaScene::paintMask,
         .move = &SpaScene::brush,
         .opensAt = kOpaque,
         .isDone = isBrushed},
        {.kind = SpaToolKind::Shower,
         .move = &SpaScene::shower,
         .particlesAtPickUp = kWaterFromShower,
         .particlesOnMove = kWaterFromShower,
         .opensAt = kFaint,
         .isDone = isWet},
        {.kind = SpaToolKind::Towel, .move = &SpaScene::towel, .opensAt = kFaint, .isDone = isDry},
        // Slices keep what they have: a page change has taken any off the eyes and offered them.
        {.kind = SpaToolKind::Slice,
         .move = &SpaScene::placeOnEye,
         .opensAt = std::nullopt,
         .onEyes = true,
         .isDone = isCovered,
         .stroke = WorkStroke::OneAtATime},
        {.kind = SpaToolKind::Pad,
         .move = &SpaScene::placeOnEye,
         .opensAt = kOpaque,
         .onEyes = true,
         .isDone = isCovered,
         .stroke = WorkStroke::OneAtATime},
        // Any drop will do for the tools that are held over the face.
        {.kind = SpaToolKind::Steamer,
         .move = &SpaScene::steamFace,
         .particlesOnMove = kSteamFromSteamer,
         .opensAt = kOpaque,
         .stroke = WorkStroke::Hold},
        {.kind = SpaToolKind::Puff,
         .move = &SpaScene::powderFace,
         .opensAt = kOpaque,
         .stroke = WorkStroke::Hold},
    });
    const KindRules& rules = kRules.at(static_cast<std::size_t>(kind));
    assert(rules.kind == kind);
    return rules;
}

SpaScene::SpaScene(const SpaTwin& twin)
    : ActivityFrame(kFrame), m_twin(twin), m_tasks(flagsToSet(twin.tools)) {}

// The order matters: setPanel writes to the face, the panel and the canvas, so they must exist by
// then, and touch registration is scheduled last. If the base init fails, nothing of the spa is
// built.
bool SpaScene::init() {
    if (!ActivityFrame::init()) return false;
    resetLookForSpa();
    // An empty sprite used as a timer: rubSound runs a delay on it and drops further sounds while
    // that delay is running.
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
    // The eyes must lie above the canvas, since the copy made by reSetDraw would otherwise cover
    // them and their blink would not be seen while a mask is painted.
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
        // A drop at opacity 0 still works as a checkpoint, because the brush, shower and steam
        // tests read its box and not its opacity. The towel is different: it looks for drops at
        // 255.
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
    // The tools, holders and stand become children of the panel sprite, so build has to run before
    // they are created. linkTools comes last because it hands the finished pictures to m_tools.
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
    m_panelTools.reserve(m_twin.tools.size());
    m_inHand.reserve(m_twin.tools.size());
    for (const SpaTool& tool : m_twin.tools) {
        m_panelTools.push_back(createSprite(panel, tool.panelPicture, tool.panelAt, kPanelToolZ, 0, 0));
        m_inHand.push_back(createSprite(this, tool.inHandPicture, kOffScreen, kInHandZ, 1, 1));
    }
    for (std::size_t i = 0; i < kHolders.size(); ++i)
        m_holders[i] = createSprite(panel, kHolders[i].picture, kHolders[i].at, kHolderZ, 0, 0);
    for (const SpaTool& tool : m_twin.tools) {
        panelTool(tool.number)->setFlippedX(tool.panelFlipped);
        inHand(tool.number)->setFlippedX(tool.inHandFlipped);
        panelTool(tool.number)->setRotation(tool.panelRotation);
    }
}

void SpaScene::createParticles() {
    const auto add = [this](const char* file, int z) {
        auto particles = stage::ParticleSystem::create(file);
        stage::ParticleSystem* raw = particles.get();
        addChild(std::move(particles), z);
        // Stopped at once, so that nothing streams until pickUp resets the system for its tool.
        raw->stopSystem();
        return raw;
    };
    m_water = add("water1.plist", kWaterZ);
    m_water->setStartSize(10);
    m_water->setAngleVar(70);
    m_water->setSpeedVar(100);
    // Pulls the water down and to the left, the side of the shower on which kWetArea lies.
    m_water->setGravity({-500, -500});
    m_water->setPosVar({20, 20});
    m_steam = add("steam.plist", kSteamZ);
    m_pinkLight = add("pinklight1.plist", kPinkLightZ);
}

void SpaScene::linkTools() {
    m_tools = DraggedTools::addTo(*this, SpaTool::kNone);
    for (const SpaTool& tool : m_twin.tools) {
        m_tools->add({.number = tool.number,
                      .panel = panelTool(tool.number),
                      .dragged = inHand(tool.number),
                      .grabOffset = adjustPosition(),
                      .loopSound = tool.loopSound,
                      .draggedZ = kInHandZ,
                      .restingZ = kInHandZ,
                      .swapsByScale = false,
                      .work = workOf(tool)});
    }
}

ToolWork SpaScene::workOf(const SpaTool& tool) const {
    const KindRules& rules = rulesOf(tool.kind);
    const std::span<Sprite* const> targets =
        rules.onEyes ? std::span<Sprite* const>{m_eyePatches} : std::span<Sprite* const>{m_drops};
    return {.targets = targets,
            .isDone = rules.isDone,
            .reach = reachOf(tool),
            .stroke = rules.stroke,
            .holdSeconds = rules.stroke == WorkStroke::Hold ? kHoldOverFaceSeconds : 0.0f};
}

// From the finger to the middle of where the tool works: the brush's stamp, the shower's spray,
// the towel's middle, the steamer's upper half; a slice, a pad and the puff work where their
// picture lies.
Vec2 SpaScene::reachOf(const SpaTool& tool) const {
    const Vec2 grab = adjustPosition();
    switch (tool.kind) {
        case SpaToolKind::Brush:
            return brushOffset(tool);
        case SpaToolKind::Shower:
            return grab + middleOf(kWetArea);
        case SpaToolKind::Towel:
            return grab + middleOf(kWipeArea);
        case SpaToolKind::Steamer:
            return grab + middleOf(steamArea({0, 0}, inHand(tool.number)->contentSize()));
        case SpaToolKind::Slice:
        case SpaToolKind::Pad:
        case SpaToolKind::Puff:
            break;
    }
    return grab;
}

// A brush held by its handle stamps with its head, at the picture's upper left corner; one held
// by its head stamps under the finger.
Vec2 SpaScene::brushOffset(const SpaTool& tool) const {
    Vec2 offset = adjustPosition();
    if (tool.headAtCorner) {
        const stage::Size size = inHand(tool.number)->contentSize();
        offset += Vec2{25 - size.width * 0.5f, size.height * 0.5f - 25};
    }
    return offset;
}

bool SpaScene::findActivityHint(Hint& hint) const {
    // While a finger (a resting one, too) holds a tool, another can take none and turn no page.
    if (m_tools->holdsTool() || isSettling()) return false;
    const auto canTakeForWork = [this](const DraggedTool& t) {
        return t.panel->opacity() == kOpaque && leadsToWorkLeft(*tool(t.number));
    };
    if (m_tools->findHint(hint, canTakeForWork)) return true;
    // Nothing to do here: the nearest page with work left, the next one first of two as near.
    for (int turns = 1; turns <= kPages / 2; ++turns) {
        for (const int direction : {1, -1}) {
            const int other = (page() + direction * turns + kPages) % kPages;
            if (pageHasWorkLeft(other)) return m_panel.findHintTowards(hint, other);
        }
    }
    return false;
}

bool SpaScene::leadsToWorkLeft(const SpaTool& start) const {
    // Rows reached through what finished tools offer, and those whose offers are still to follow.
    assert(m_twin.tools.size() <= 64);
    const auto bitOf = [this](int number) { return std::uint64_t{1} << row(number); };
    std::uint64_t reached = bitOf(start.number);
    std::uint64_t toFollow = reached;
    while (toFollow != 0) {
        const SpaTool& next = m_twin.tools[static_cast<std::size_t>(std::countr_zero(toFollow))];
        toFollow &= toFollow - 1;
        for (SpaFlags left = next.finishes; left != 0; left &= left - 1) {
            if (!m_tasks.isCounted(std::countr_zero(left))) return true;
        }
        for (const int offered : next.unlocks) {
            if (tool(offered) == nullptr || (reached & bitOf(offered)) != 0) continue;
            reached |= bitOf(offered);
            toFollow |= bitOf(offered);
        }
    }
    return false;
}

bool SpaScene::pageHasWorkLeft(int shownOn) const {
    return std::any_of(m_twin.tools.begin(), m_twin.tools.end(),
                       [this, shownOn](const SpaTool& t) { return t.page == shownOn && leadsToWorkLeft(t); });
}

bool SpaScene::isSettling() const {
    return m_background->numberOfRunningActions() > 0 ||
           std::any_of(m_inHand.begin(), m_inHand.end(),
                       [](const Sprite* picture) { return picture->numberOfRunningActions() > 0; });
}

const SpaTool* SpaScene::tool(int number) const {
    const auto found = std::find_if(m_twin.tools.begin(), m_twin.tools.end(),
                                    [number](const SpaTool& t) { return t.number == number; });
    return found == m_twin.tools.end() ? nullptr : &*found;
}

std::size_t SpaScene::row(int number) const {
    const SpaTool* found = tool(number);
    return found == nullptr ? m_twin.tools.size() : static_cast<std::size_t>(found - m_twin.tools.data());
}

Vec2 SpaScene::adjustPosition() const {
    // Lifts a held tool above the finger by a third of phonePosChange: 90 gives {0, 30}, and 0
    // leaves the tool on the finger. linkTools uses it as the grab offset and brush as the stroke
    // offset, so both follow from this one value.
    return {0, phonePosChange / 3.0f};
}

// Shows the tools of the page on show and sets its work back to the start.
void SpaScene::setPanel() {
    HoldTouchOFF(1.0f);
    m_canvas->clear();
    for (Sprite* mask : m_faceMasks) mask->setOpacity(0);
    if (anyEyeCovered()) {
        startEyeBlink();
        freeEyes();
        for (const SpaTool& tool : m_twin.tools) {
            if (tool.kind != SpaToolKind::Slice) continue;
            inHand(tool.number)->setPosition(kOffScreen);
            panelTool(tool.number)->setOpacity(kOpaque);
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
    for (Sprite* holder : m_holders) {
        holder->setScale(0);
        holder->setOpacity(kOpaque);
    }
    for (const SpaTool& tool : m_twin.tools) {
        Sprite* panel = panelTool(tool.number);
        if (tool.page != page()) {
            panel->setScale(0);
            continue;
        }
        panel->setScale(fittedScale(*panel) * tool.fit);
        if (const auto opacity = rulesOf(tool.kind).opensAt) panel->setOpacity(*opacity);
    }
    for (std::size_t i = 0; i < kHolders.size(); ++i) {
        if (kHolders[i].page == page()) m_holders[i]->setScale(fittedScale(*m_holders[i]));
    }
    if (page() == kStandPage) m_stand->setScale(1);
}

void SpaScene::startEyeBlink() {
    Sprite* open = m_parts[kOpenEyes];
    Sprite* closed = m_parts[kClosedEyes];
    // Stopping the old loops first keeps repeated calls from stacking them. Both loops last 3.5 +
    // 0.2 = 3.7 s and start together with opposite opacities, so one picture shows while the other
    // is hidden. A delay changed in one loop alone would let the two drift apart.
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
    // The loops must stop before the opacities are set, or the next blink would overwrite them.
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
        // Lays out whatever page() returns, so it has to come after the turn.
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
    const SpaTool& held = *tool(m_tools->activeTool());
    const KindRules& rules = rulesOf(held.kind);
    if (stage::ParticleSystem* particles = particlesOf(held))
        particles->setPosition(inHand(held.number)->position() + rules.particlesOnMove);
    (this->*rules.move)(held, touch);
}

void SpaScene::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    // Another finger lifting leaves the tool and its sound alone.
    if (m_tools->isOtherFinger(touch.id())) return;
    stopPlayingEffect();
    // Has to run while the tool is still held, since it asks m_tools which one to send home. The
    // release below it also covers the case where it returns early.
    toolTouchEnd();
    m_tools->release();
}

// The tool comes into the hand: its particles start where they flow from, and a brush gets its
// mask ready.
void SpaScene::pickToolAt(Vec2 panelPoint, int touchId) {
    const DraggedTool* picked =
        m_tools->toolAt(panelPoint, [](const DraggedTool& t) { return t.panel->opacity() == kOpaque; });
    if (picked == nullptr) return;
    TapItem();
    picked->panel->setOpacity(kInUse);
    m_tools->pickUp(picked->number, touchId, m_touchPoint);
    const SpaTool& held = *tool(picked->number);
    const KindRules& rules = rulesOf(held.kind);
    if (rules.pickUp != nullptr) (this->*rules.pickUp)(held);
    if (stage::ParticleSystem* particles = particlesOf(held)) {
        particles->setPosition(inHand(held.number)->position() + rules.particlesAtPickUp);
        particles->resetSystem();
    }
}

// An opaque copy of the bare face over the real face and its mask: what the brush rubs away.
void SpaScene::reSetDraw() {
    // The masks are not in this list: with a mask in the copy, rubbing would uncover the same
    // picture and no change would be seen.
    const std::array<stage::Node*, 8> face{m_parts[0], m_parts[1],  m_parts[2],      m_parts[3],
                                           m_dust,     m_blackDots, m_eyePatches[0], m_eyePatches[1]};
    m_canvas->snapshot(face);
}

// The rub sounds go through playSFX; the tools' loops belong to the hand that holds them.
void SpaScene::stopPlayingEffect() {
    stage::engine().audio().stopEffect(SFX);
}

void SpaScene::rubSound(const RubSound& sound) {
    if (m_soundThrottle->numberOfRunningActions() > 0) return;
    m_soundThrottle->runAction(stage::DelayTime::create(sound.everySeconds));
    playSFX(sound.file);
}

// A finishing step changes the panel 0.6 s later, after the tool's return has shown it again.
void SpaScene::afterFinish(const std::function<void()>& callback) {
    // The wait runs on the background and not on the tool, because toolTouchEnd stops the tool's
    // actions and would cancel the callback. finishShower and finishTowel queue it before that
    // call.
    m_background->runAction(stage::Sequence::create(stage::DelayTime::create(kFinishCallbackDelay),
                                                    stage::CallFunc::create(callback)));
}

// The finished tool is dimmed and the next ones are offered.
void SpaScene::handOver(const SpaTool& finished) {
    if (finished.hushesAtHandOver) stopPlayingEffect();
    panelTool(finished.number)->setOpacity(kFaint);
    offerNext(finished);
}

void SpaScene::offerNext(const SpaTool& finished) {
    for (const int next : finished.unlocks) {
        if (tool(next) != nullptr) panelTool(next)->setOpacity(kOpaque);
    }
}

void SpaScene::showSparkle() {
    setParticle(this, designCentre(), false);
}

// Each flag a finished task sets is counted once, however often the task is done again.
void SpaScene::countTask(const SpaTool& finished) {
    for (SpaFlags left = finished.finishes; left != 0; left &= left - 1)
        m_tasks.count(std::countr_zero(left));
}

stage::ParticleSystem* SpaScene::particlesOf(const SpaTool& tool) const {
    switch (tool.particles) {
        case SpaParticles::Water:
            return m_water;
        case SpaParticles::Steam:
            return m_steam;
        case SpaParticles::PinkLight:
            return m_pinkLight;
        case SpaParticles::None:
            break;
    }
    return nullptr;
}

void SpaScene::toolTouchEnd() {
    stopPlayingEffect();
    if (m_tasks.takeCompletion()) showCompletion();
    if (!m_tools->holdsTool()) return;
    const SpaTool& held = *tool(m_tools->activeTool());
    HoldTouchOFF(kTouchOffAfterReturn);
    Sprite* picture = inHand(held.number);
    Sprite* panel = panelTool(held.number);
    picture->stopAllActions();
    // The panel shows the tool again just before its picture is home.
    opacityLater(panel, kPanelBackAfter, kOpaque);
    const Vec2 home = convertToNodeSpace(m_panel.panel()->convertToWorldSpace(panel->position()));
    picture->runAction(stage::Sequence::create(stage::MoveTo::create(kReturnSeconds, home),
                                               stage::Place::create(kOffScreen)));
    if (stage::ParticleSystem* particles = particlesOf(held)) particles->stopSystem();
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

bool SpaScene::anyEyeCovered() const {
    return std::any_of(m_eyePatches.begin(), m_eyePatches.end(),
                       [](const Sprite* p) { return p->tag() == kPatchCovered; });
}

bool SpaScene::bothEyesCovered() const {
    return std::all_of(m_eyePatches.begin(), m_eyePatches.end(),
                       [](const Sprite* p) { return p->tag() == kPatchCovered; });
}

void SpaScene::freeEyes() {
    for (Sprite* patch : m_eyePatches) patch->setTag(kPatchFree);
}

Sprite* SpaScene::dirtOf(const SpaTool& tool) const {
    switch (tool.dirt) {
        case SpaDirt::Dust:
            return m_dust;
        case SpaDirt::BlackDots:
            return m_blackDots;
        case SpaDirt::None:
            break;
    }
    return nullptr;
}

// A brush is picked up: its stroke starts where the finger is, and its mask goes on under a
// snapshot of the bare face, unless a brush put down half-way left its painting to go on with.
void SpaScene::paintMask(const SpaTool& tool) {
    m_canvas->startStroke(m_touchPoint);
    Sprite* mask = m_faceMasks.at(slot(tool.mask));
    if (mask->opacity() == 255) return;
    mask->setOpacity(255);
    reSetDraw();
}

// Each stroke rubs the snapshot away under the brush head, so that the mask shows through, and
// marks the drops it passed as brushed. A stroke goes on from its last stamp, so a slow finger's
// small moves add up.
void SpaScene::brush(const SpaTool& tool, const stage::Touch&) {
    if (!tool.headAtCorner) inHand(tool.number)->setPosition(m_touchPoint);
    if (!m_canvas->strokeTo(m_touchPoint, brushOffset(tool))) return;
    for (Sprite* drop : m_drops) {
        if (!m_canvas->brushTouches(*drop)) continue;
        drop->setTag(kBrushed);
        rubSound(tool.rub);
    }
    if (allDropsTagged(kBrushed)) finishBrush(tool);
}

void SpaScene::finishBrush(const SpaTool& tool) {
    stopPlayingEffect();
    showSparkle();
    toolTouchEnd();
    m_canvas->clear();
    HoldTouchOFF(kTouchOffAfterStep);
    afterFinish([this, &tool] { handOver(tool); });
}

// Drops under the spray become wet and run; a shower with a mask washes it off drop by drop. It
// works once the finger has gone more than a unit since it last did.
void SpaScene::shower(const SpaTool& tool, const stage::Touch&) {
    if (!m_tools->worksAt(m_touchPoint)) return;
    const Rect wet = offsetArea(kWetArea, inHand(tool.number)->position());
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
        if (tool.mask == SpaTool::kNone) continue;
        Sprite* mask = m_faceMasks.at(slot(tool.mask));
        if (mask->opacity() >= kMaskWashedBelow) {
            mask->setOpacity(static_cast<std::uint8_t>(mask->opacity() - kMaskWashPerDrop));
            maskStillOn = true;
        } else {
            mask->setOpacity(0);
        }
    }
    if (allDropsTagged(kWet) && !maskStillOn) finishShower(tool);
}

// The mask is washed off; slices lying on the eyes are washed away with it and the eyes open.
void SpaScene::finishShower(const SpaTool& tool) {
    stopPlayingEffect();
    for (Sprite* mask : m_faceMasks) mask->setOpacity(0);
    showSparkle();
    afterFinish([this, &tool] { handOver(tool); });
    if (anyEyeCovered()) {
        startEyeBlink();
        for (const SpaTool& slice : m_twin.tools) {
            if (slice.kind == SpaToolKind::Slice)
                inHand(slice.number)->runAction(stage::MoveBy::create(kSlicesSlideSeconds, kSlicesSlideBy));
        }
    }
    toolTouchEnd();
    HoldTouchOFF(kTouchOffAfterStep);
}

// The towel wipes the shown drops away round its middle, and the page's dirt fades with them,
// once the finger has gone more than a unit since it last wiped: a towel held still wipes
// nothing.
void SpaScene::towel(const SpaTool& tool, const stage::Touch&) {
    if (!m_tools->worksAt(m_touchPoint)) return;
    const Rect wipe = offsetArea(kWipeArea, inHand(tool.number)->position());
    Sprite* dirt = dirtOf(tool);
    for (Sprite* drop : m_drops) {
        if (drop->opacity() != 255 || !drop->boundingBox().intersectsRect(wipe)) continue;
        drop->setOpacity(0);
        rubSound(tool.rub);
        if (dirt != nullptr && dirt->opacity() > 0)
            dirt->setOpacity(static_cast<std::uint8_t>(std::max(dirt->opacity() - kDirtPerWipe, 0)));
    }
    if (!anyDropShown()) finishTowel(tool);
}

// The page's round is over: its task is done, and whatever lay on the eyes has been washed away,
// so that the eyes take slices again when they are offered.
void SpaScene::finishTowel(const SpaTool& tool) {
    stopPlayingEffect();
    showSparkle();
    if (Sprite* dirt = dirtOf(tool)) dirt->setOpacity(0);
    countTask(tool);
    afterFinish([this, &tool] {
        handOver(tool);
        freeEyes();
    });
    toolTouchEnd();
    HoldTouchOFF(kTouchOffAfterStep);
}

// A slice or a pad stays on the first free eye that its picture lies over; the hand is then empty.
void SpaScene::placeOnEye(const SpaTool& tool, const stage::Touch&) {
    Sprite* held = inHand(tool.number);
    const bool slice = tool.kind == SpaToolKind::Slice;
    const EyeCover& cover = slice ? kSliceOnEye : kPadOnEye;
    for (Sprite* patch : m_eyePatches) {
        if (patch->tag() == kPatchCovered || !patch->boundingBox().containsPoint(held->position())) continue;
        if (cover.sound != nullptr) playSound(cover.sound);
        stopEyeBlink(false);
        patch->setTag(kPatchCovered);
        held->setLocalZOrder(cover.z);
        held->setPosition(patch->position() + cover.onPatch);
        m_tools->letGo();
        break;
    }
    if (!bothEyesCovered() || m_tools->holdsTool()) return;
    if (slice) {
        finishSlices(tool);
    } else {
        finishPads(tool);
    }
}

void SpaScene::finishSlices(const SpaTool& tool) {
    stopPlayingEffect();
    HoldTouchOFF(kTouchOffAfterStep);
    showSparkle();
    offerNext(tool);
}

// The dark circles fade away under the pads, and the pads with them.
void SpaScene::finishPads(const SpaTool& tool) {
    HoldTouchOFF(kTouchOffAfterStep);
    for (Sprite* patch : m_eyePatches) patch->runAction(stage::FadeTo::create(kEyePatchFadeSeconds, 0));
    bool first = true;
    for (const SpaTool& pad : m_twin.tools) {
        if (pad.kind != SpaToolKind::Pad) continue;
        Sprite* picture = inHand(pad.number);
        if (std::exchange(first, false)) {
            picture->runAction(
                stage::Sequence::create(stage::FadeTo::create(kFirstPadFadeSeconds, 0),
                                        stage::CallFunc::create([this, &tool] { padsDone(tool); }),
                                        stage::Place::create(kOffScreen), opacityNow(255)));
        } else {
            picture->runAction(stage::Sequence::create(stage::FadeTo::create(kOtherPadFadeSeconds, 0),
                                                       stage::Place::create(kOffScreen), opacityNow(255)));
        }
    }
}

void SpaScene::padsDone(const SpaTool& tool) {
    countTask(tool);
    freeEyes();
    offerNext(tool);
    showSparkle();
    startEyeBlink();
    toolTouchEnd();
}

void SpaScene::steamFace(const SpaTool& tool, const stage::Touch&) {
    const Sprite* steamer = inHand(tool.number);
    holdOverFace(tool, anyDropIn(steamArea(steamer->position(), steamer->contentSize())));
}

void SpaScene::powderFace(const SpaTool& tool, const stage::Touch&) {
    holdOverFace(tool, anyDropIn(inHand(tool.number)->boundingBox()));
}

// Held over the face for 5 s the steamer or the puff has done its work; moved off, it starts again.
void SpaScene::holdOverFace(const SpaTool& tool, bool overFace) {
    Sprite* held = inHand(tool.number);
    if (!overFace) {
        held->stopAllActions();
        return;
    }
    if (held->numberOfRunningActions() > 0) return;
    held->runAction(
        stage::Sequence::create(stage::DelayTime::create(kHoldOverFaceSeconds),
                                stage::CallFunc::create([this, &tool] { heldLongEnough(tool); })));
}

void SpaScene::heldLongEnough(const SpaTool& tool) {
    stopPlayingEffect();
    countTask(tool);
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
